#pragma once

#include <QList>

#include <utility>

// Stable merge sort that tolerates comparers which are not strict weak orders: every read is
// bounded by the run ends, so an inconsistent answer only affects the order, never memory.
// cmp(a, b) < 0 puts a before b.
template <class T, class Cmp>
void SafeSort(QList<T*>& list, Cmp cmp) {
  const qsizetype n = list.size();
  if (n < 2) return;
  QList<T*> buffer(n);
  QList<T*>* from = &list;
  QList<T*>* to = &buffer;
  for (qsizetype width = 1; width < n; width *= 2) {
    for (qsizetype lo = 0; lo < n; lo += 2 * width) {
      const qsizetype mid = std::min(lo + width, n);
      const qsizetype hi = std::min(lo + 2 * width, n);
      qsizetype i = lo, j = mid, k = lo;
      while (i < mid && j < hi) {
        // Take from the right run only when it is strictly smaller: equal items keep their order.
        if (cmp((*from)[j], (*from)[i]) < 0)
          (*to)[k++] = (*from)[j++];
        else
          (*to)[k++] = (*from)[i++];
      }
      while (i < mid) (*to)[k++] = (*from)[i++];
      while (j < hi) (*to)[k++] = (*from)[j++];
    }
    std::swap(from, to);
  }
  if (from != &list) list = *from;
}

// A list that owns its items: removing an item destroys it, and so does destroying the list.
// Extract hands an item over without destroying it.
template <class T>
class TObjectList {
 public:
  TObjectList() = default;
  ~TObjectList() { Clear(); }
  TObjectList(const TObjectList&) = delete;
  TObjectList& operator=(const TObjectList&) = delete;

  int Count() const { return static_cast<int>(FItems.size()); }
  bool IsEmpty() const { return FItems.isEmpty(); }
  T* operator[](int i) const { return FItems[i]; }
  T* First() const { return FItems.first(); }
  T* Last() const { return FItems.last(); }
  int IndexOf(const T* item) const { return static_cast<int>(FItems.indexOf(item)); }
  bool Contains(const T* item) const { return FItems.contains(item); }

  T* Add(T* item) {
    FItems.append(item);
    return item;
  }
  T* Insert(int i, T* item) {
    FItems.insert(i, item);
    return item;
  }
  void Delete(int i) { delete FItems.takeAt(i); }
  // Destroys item when the list holds it; returns its former index or -1.
  int Remove(T* item) {
    const int i = IndexOf(item);
    if (i >= 0) Delete(i);
    return i;
  }
  T* Extract(int i) { return FItems.takeAt(i); }
  void Move(int from, int to) { FItems.move(from, to); }
  void Clear() {
    // Items are taken out before they are destroyed so that no destructor sees a dangling entry.
    while (!FItems.isEmpty()) delete FItems.takeLast();
  }

  template <class Cmp>
  void Sort(Cmp cmp) {
    SafeSort(FItems, cmp);
  }

  // Read access for walking; changes go through the members above so ownership stays clear.
  const QList<T*>& Items() const { return FItems; }
  typename QList<T*>::const_iterator begin() const { return FItems.cbegin(); }
  typename QList<T*>::const_iterator end() const { return FItems.cend(); }

 private:
  QList<T*> FItems;
};
