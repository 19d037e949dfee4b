#pragma once
// The few text rules the query model shares: integers read strictly, and the
// node placeholders of template SQL replaced by typed literals.

#include <QString>
#include <QVariantList>
#include <vector>

#include "model/database/provider_ddl.h"

// The decimal integer of the text; otherwise the platform's conversion error
// (std::runtime_error "'<text>' is not a valid integer value").
qint32 ParseIntOrRaise(const QString& AText);

// The values of the node a template query runs below.
struct TVQNodeValues {
  QString PrjID;
  QString LocID;  // decimal integer text; anything else raises
  QString INVID;
  QString ProjectGUID;
  QString Schema;  // the database owner ("name." or empty); must be a plain SQL name
};

// Replaces the placeholders "$PRJID", "$INVID" and "$ProjectGUID" (with or
// without the single quotes around them) by text literals of the product,
// "$LOCID" by the checked integer and "$Schema" by the checked owner; each may be
// written with a closing "$" as well ("$PRJID$"), and case is ignored. A
// placeholder is a whole word: "$PRJIDX" is not one. Values never enter the text
// any other way; a LOCID that is no integer or an owner that is no plain name raises.
QString ReplaceNodePlaceholders(const QString& ASQL, const TVQNodeValues& AValues,
                                TVDO_ProviderType AProvider);

// A placeholder of SQL text and the literal that takes its place. A whole-word
// placeholder ("$PRJID") is not one inside a longer word and may end with "$".
struct TSQLPlaceholder {
  QString Name;
  QString Literal;
  bool WholeWord = false;
};

// Replaces every placeholder (case ignored; the first of the list that matches at a
// place) in one pass, so a literal put in is never searched again; inside a quoted
// text a quoted literal goes in as its escaped content, and a placeholder that is
// the whole quoted text takes the place of that text.
QString ReplaceSQLPlaceholders(const QString& ASQL, const std::vector<TSQLPlaceholder>& APlaceholders);

// The statement with its bound parameters (":P" + an index into AValues) numbered
// again from 0 in the order they stand in the text, and the values in that order
// (one per place, so a name used twice is bound twice). Names inside quoted texts,
// "::" casts and other names are left alone. Raises for an index outside AValues.
QString VQ_BindStatement(const QString& ASQL, const QVariantList& AValues, QVariantList& ABound);
