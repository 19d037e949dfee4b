#pragma once
// References to values inside texts: a name between two dollar signs ("$PRJID$",
// "$%NOW$"), possibly decorated with a condition, a prefix, a suffix, a modifier
// and a percent flag. Finding, splitting, collecting and replacing them; the
// meaning of the names belongs to the macro language. Nothing here raises on any
// text except the SQL form of the replacement.

#include <QString>
#include <QStringList>

// Clears target and adds one entry per reference, in order (see text_macros.cpp).
// owners, when given, receives the part before the first "." of dotted names.
void StrExtractDollarNames(const QString& text, QStringList& target, QStringList* owners,
                           bool split, bool keepDollars, bool wholeName);
// The references as they stand (dot rule applied), with their dollar signs.
void StrListDollarNames(const QString& text, QStringList& target);
// Appends the names (no dollar signs, dot rule); target is not cleared.
void StrAddDollarNames(const QString& text, QStringList& target, bool split);
// Upper-cased, split names with ":" read as ".", each added once (ignoring case).
void StrCollectDollarNames(const QString& text, QStringList& target);
// The 3-character prefixes of names like "ABC:X", each added once.
void StrCollectDollarPrefixes(const QString& text, QStringList& target);

// Replaces each reference whose name has a non-empty value in the Name=Value list
// (ignoring case) by that value, then removes every line feed.
QString StrReplaceDollarValues(const QString& text, const QStringList& nameValues);
// The same for SQL templates: a reference standing inside a quoted literal gets
// the value with its quotes doubled (backslashes too for MySQL); one outside
// quotes must be a number (raises EVardokError otherwise).
QString StrReplaceDollarValuesSQL(const QString& text, const QStringList& nameValues,
                                  bool backslashEscapes = false);

// Splits "$%COND[...][prefix]name@modifier[suffix]$" into its parts; "#" in the
// condition stands for "$". True when a name remains.
bool StrParseMacroReference(const QString& reference, QString& name, QString& prefix,
                            QString& suffix, QString& modifier, QString& condition,
                            bool& percent);
// Splits "@x", "<#tag>" or a trailing "~x" off the name and returns it.
QString StrSplitMacroModifier(QString& name);
