#pragma once
// XSLT 1.0 transformations of XML texts into text. Each style sheet is compiled
// once and kept (keyed by its text). Transformations may not read or write
// files, reach the network, or load external entities: a style sheet is
// configuration, and the documents it sees are built by the program.

#include <QString>

// The output of the style sheet applied to the document, as text. Raises an
// EVardokError with the processor's messages when either text is not
// well-formed or the transformation fails.
QString XSLTTransform(const QString& AXMLDocument, const QString& AStyleSheet);
// Frees the compiled style sheets (tests and core stop).
void XSLTClearCache();
