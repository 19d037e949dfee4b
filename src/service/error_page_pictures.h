#pragma once

#include <QByteArray>
#include <QString>

// The two pictures the built-in error page shows ("logo" and "error", any case), as PNG
// bytes; empty for any other name.
QByteArray ErrorPagePicture(const QString& AName);
