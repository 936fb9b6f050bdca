#include "ui/logo.h"

#include <QFile>

namespace pelorix {

QByteArray LOGO_B64() {
    QFile file(QStringLiteral(":/assets/logo.png"));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

} // namespace pelorix
