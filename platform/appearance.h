#pragma once

// What every window needs before the first one is built: the framework's own
// texts in Italian, the fonts the windows name (Verdana, Tahoma, Courier New)
// mapped onto the fonts this system ships, and the system's fonts read.
namespace Appearance {
void init();
// Installs Qt's Italian translation (qtbase_it.qm from Qt's translations folder);
// false when it cannot be found, and the framework's words then stay English.
bool loadQtItalian();
} // namespace Appearance
