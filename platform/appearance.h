#pragma once

// What every window needs before the first one is built: the fonts the windows
// name (Verdana, Tahoma, Courier New) mapped onto the fonts this system ships,
// and the system's fonts read.
namespace Appearance {
void init();
} // namespace Appearance
