#pragma once
// The folder each kind of open-file dialog of the grown-ups' window starts in: the user's own
// folder for the kind (the core's userFolderOf) until a file of that kind is taken, then the folder
// that file came from, for the rest of the window's life, so the second photo is found where the
// first was.
#include "words_page.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QString>

#include <map>

namespace vext {

class StartFolders {
  public:
    QString of(FileKind kind) const {
        const auto last = last_.find(kind);
        return last != last_.end() ? last->second : userFolder(userFolderOf(kind));
    }
    // A chosen file, or empty when the dialog was cancelled (then nothing changes).
    void took(FileKind kind, const QString& path) {
        if (!path.isEmpty()) last_[kind] = QFileInfo(path).absolutePath();
    }

  private:
    // Home when the system has no such folder, or it is not there on the disk.
    static QString userFolder(UserFolder folder) {
        const QStandardPaths::StandardLocation location =
            folder == UserFolder::Pictures    ? QStandardPaths::PicturesLocation
            : folder == UserFolder::Documents ? QStandardPaths::DocumentsLocation
                                              : QStandardPaths::HomeLocation;
        const QString path = QStandardPaths::writableLocation(location);
        return !path.isEmpty() && QDir(path).exists() ? path : QDir::homePath();
    }

    std::map<FileKind, QString> last_;
};

} // namespace vext
