#include "ui/app_icon.h"

#include <QDir>

namespace pelorix {

QIcon app_icon() {
    QIcon icon;
    const QDir folder(QStringLiteral(":/assets/icon"));
    for (const QString& name : folder.entryList({QStringLiteral("pelorix-*.png")}, QDir::Files)) {
        icon.addFile(folder.filePath(name));
    }
    return icon;
}

} // namespace pelorix
