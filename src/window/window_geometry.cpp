#include "window/window_geometry.h"

#include <algorithm>

QRect OpeningGeometry(const QRect& stored, const QSize& design, const QRect& available) {
  if (available.isEmpty()) return stored.isValid() ? stored : QRect(QPoint(0, 0), design);
  if (stored.isValid() && available.contains(stored)) return stored;
  const QSize size(std::min(design.width(), available.width()),
                   std::min(design.height(), available.height()));
  QRect frame(QPoint(0, 0), size);
  frame.moveCenter(available.center());
  // An odd difference rounds towards the top left; keep the frame wholly inside.
  frame.moveLeft(std::max(frame.left(), available.left()));
  frame.moveTop(std::max(frame.top(), available.top()));
  return frame;
}
