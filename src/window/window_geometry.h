#pragma once

#include <QRect>
#include <QSize>

// Where the main window opens on the screen it starts on. available: that screen's free area in
// the window's own (scaled) pixels; stored: the frame kept from the last session, invalid when
// none. The stored frame is taken only when it lies wholly inside the free area (a screen that
// was unplugged or a larger scale factor would put it off-screen); otherwise the window takes
// its design size, shrunk to the free area, centred on it. The result never starts above or left
// of the free area, so the title bar and the menus can be reached.
QRect OpeningGeometry(const QRect& stored, const QSize& design, const QRect& available);
