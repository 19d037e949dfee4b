#pragma once
// The codes of the default library that the AGS standard's abbreviation list has too. A
// receiver reads a code of the standard by the standard's meaning, whatever the file's ABBR
// row says: a library code of the same meaning is written as the standard's code with the
// standard's text, one of another meaning ("PC", percussion drilling, where the standard's
// "PC" is a pavement core) under a code of its own, in the ABBR rows and in every column of
// its heading, each such code once in the protocol.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class TAGSStandardCodes {
 public:
  // The rows of one group as a layout gave them (GROUP, HEADING, UNIT, TYPE, DATA). An ABBR
  // group decides, by each row's heading, code and text, which codes of the file are written
  // otherwise; every group after it writes them so (a "+"-joined value part by part).
  void PrepareRows(QList<QStringList>& ARows, QStringList& AProtocol);

 private:
  // Heading, then the file's code, then the code written.
  QHash<QString, QHash<QString, QString>> FOwnCodes;
};
