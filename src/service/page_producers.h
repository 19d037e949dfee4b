#pragma once
// Tag replacement in HTML templates ("<#BaseURL>", "<#Resource ID=1042>") and the two
// small request helpers that read a request body and Basic credentials.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

#include "service/web_request.h"

// Tag event: tag name, parameter lines (Name=Value), replacement text to set.
using TOnTagEvent =
    std::function<void(const QString& tagString, const QStringList& tagParams, QString& replaceText)>;

// The text of a "Resource" tag: the message of the parameter "ID" in the language of
// "LanguageID" when that is an integer, else in the current language; empty when
// "ID" is no integer.
QString ResourceTagText(const QStringList& tagParams);

// The value of a parameter line "Name=Value" by name (exact case), empty when missing.
QString TagParamValue(const QStringList& tagParams, const QString& name);

class TVardokSimplePageProducer {
 public:
  TOnTagEvent OnTagEvent;

  // Every "<#...>" tag of the text replaced; a tag nobody answers becomes empty.
  // Replacement texts are not searched again.
  QString ParseContent(const QString& text) const;
};

// The builder's producer: "Resource" tags are answered by the producer itself,
// everything else goes to the tag event; Settings is a name=value list.
class TVardokPageProducer {
 public:
  QStringList Settings;
  QString HTMLDoc;
  TOnTagEvent OnHTMLTag;

  QString SettingValue(const QString& name) const;
  void SetSettingValue(const QString& name, const QString& value);
  QString Content() const;
};

// The request's body: at most its declared length (the whole received body when no
// length was given), in reads of at most 1024 bytes.
QByteArray ReadRequestBody(const TVardokWebRequest& request);
// That body as text in the charset its content type declares (UTF-8 when none), decoded
// strictly (DecodeRequestText): a form-encoded one ("application/x-www-form-urlencoded")
// first unescaped, "+" a blank and %XX an octet of the text.
TVardokDecodedText RequestBodyText(const TVardokWebRequest& request);

// Basic credentials of the header "Authorization" (scheme "Basic " in exactly that
// case); the decoded text splits at its first ":"; both empty without one.
bool GetBasicAuthCredentials(const TVardokWebRequest& request, QString& userName,
                             QString& password);
