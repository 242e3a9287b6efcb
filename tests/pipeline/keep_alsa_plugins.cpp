// Opening the microphone makes PortAudio load and unload every ALSA plugin module while it
// lists the devices. Memory that a module keeps in its own globals becomes unreachable when the
// module is unloaded, and the leak checker then reports it against an unknown module. Loading
// the modules once more with RTLD_NODELETE keeps them mapped, so what the leak checker reports is
// ours.
#include <QDir>
#include <QStringList>

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace {

class KeepAlsaPlugins : public ::testing::Environment {
public:
    void SetUp() override {
        const QStringList roots = {QStringLiteral("/usr/lib"), QStringLiteral("/lib")};
        for (const QString& root : roots) {
            QStringList folders = {root + QStringLiteral("/alsa-lib")};
            for (const QString& arch : QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
                folders << root + '/' + arch + QStringLiteral("/alsa-lib");
            }
            for (const QString& folder : folders) {
                const QDir dir(folder);
                for (const QString& name :
                     dir.entryList({QStringLiteral("libasound_module_*.so")}, QDir::Files)) {
                    // Kept open on purpose until the process ends.
                    (void)::dlopen(dir.filePath(name).toLocal8Bit().constData(),
                                   RTLD_LAZY | RTLD_NODELETE);
                }
            }
        }
    }
};

[[maybe_unused]] ::testing::Environment* const kKeepAlsaPlugins =
    ::testing::AddGlobalTestEnvironment(new KeepAlsaPlugins);

} // namespace
