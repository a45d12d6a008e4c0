#pragma once
// For the programs that need no screen (tests, the bench, the generators): made before the Qt
// application object, it picks the offscreen platform unless the environment names another, and
// gives Qt a private runtime folder, which it asks for and, run as root, complains without.
#include <QTemporaryDir>

namespace vext {

class HeadlessSetup {
  public:
    HeadlessSetup() {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        // QTemporaryDir makes the folder readable by its owner only, as a runtime folder must be.
        if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
            qputenv("XDG_RUNTIME_DIR", runtimeDir_.path().toLocal8Bit());
    }

  private:
    QTemporaryDir runtimeDir_;
};

} // namespace vext
