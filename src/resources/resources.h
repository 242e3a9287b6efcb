// The embedded font and pictures: one bundle under the resource folder "/Resources".
#pragma once

#include <QByteArray>

namespace tarnivo {

// The bundled Bengali font is Noto Sans Bengali under the bundle's file name; this is its own
// family name, the one the windows ask for once the file has been added.
inline constexpr char kBengaliFontFamily[] = "Noto Sans Bengali";
inline constexpr char kHandwritingFontPath[] = ":Resources/TavikHandwriting.ttf";
// Window icon of every message box.
inline constexpr char kTitleIconPath[] = ":Resources/QuellixTi.png";

// Registers the bundle with Qt's resource system. The bundle also registers itself when the
// program is loaded; calling this makes sure it is linked in and is harmless after that.
// Nothing unregisters it before the process ends.
bool registerResources();

// The bytes of a file of the bundle. The bundle is stored uncompressed, so they are the
// program's own data, not a copy; a compressed file would be read into memory instead.
QByteArray bundledBytes(const char* path);

} // namespace tarnivo
