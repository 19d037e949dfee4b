#pragma once
// The kind of fault a driver's error stands for, read from the product's own error code
// (SQLite result codes, PostgreSQL SQLSTATE, MySQL/MariaDB error numbers), so that an
// answer can name it in words without the driver's text.

#include <QSqlError>
#include <QString>

#include "core/vardok_error.h"
#include "model/database/provider_ddl.h"

class QSqlDriver;

// The product under a Qt driver (its DBMS type); ProviderType_Unknown for none.
TVDO_ProviderType ProviderOfDriver(const QSqlDriver* ADriver);

// FK_Database for an error of the database without a kind of its own; a connection
// error the driver reports as such is FK_Connection whatever its code. The database's text
// tells the kind of an SQLite error whose code the driver does not give (a failed commit).
TVardokFaultKind DriverFaultKind(TVDO_ProviderType AProvider, const QString& ANativeCode,
                                 QSqlError::ErrorType AType, const QString& ADatabaseText = QString());
