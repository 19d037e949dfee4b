#pragma once
// The builder of portal pages: child 4 of the HTTP server object, no stored properties.
// It fills a page template with the page's image and link map, adds the quick-settings
// form and replaces "Snippet" tags with user snippets or run-time snippets.

#include <QList>
#include <QStringList>
#include <functional>
#include <vector>

#include "framework/persistent/tv_vardok.h"

class TVardokPageProducer;
class TVClass_HTTP_Server;

class TVClass_HTTP_HTMLBuilder : public TV_Vardok {
  VARDOK_CLASS(TVClass_HTTP_HTMLBuilder, TV_Vardok)

 public:
  using TRuntimeSnippetFunction = std::function<QString(const QStringList& AParameterList)>;

  // quickViewClassIds: the class ids (property 1) of the page's quick-view classes.
  QString GeneratePortalPageHTML(const QString& pageName, const QString& linkMapHTML,
                                 const QString& imageRef, const QString& bkColor, qint32 width,
                                 qint32 height, const QList<quint16>& quickViewClassIds,
                                 const QString& templateFileName);
  // The web map text with its "Snippet" tags replaced.
  QString GenerateWEBMAP(const QString& webMap);

  // The snippet tag handler of the builder's producer.
  void HandleSnippetTag(const TVardokPageProducer& producer, const QString& tagString,
                        const QStringList& tagParams, QString& replaceText);

  static QString SnippetNow(const QStringList& AParameterList);
  static QString SnippetServerLanguage(const QStringList& AParameterList);

 protected:
  void CreateRuntimeData() override;

 private:
  TVClass_HTTP_Server* HTTPServer() const;
  QString QuickSettingsForm(const QList<quint16>& quickViewClassIds);
  QString Produce(const QString& text, bool quickSettings);

  std::vector<std::pair<QString, TRuntimeSnippetFunction>> FRuntimeSnippets;
};

// The portal page used when no template text is available.
QString BuiltInPortalPage();
