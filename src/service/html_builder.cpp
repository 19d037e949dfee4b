#include "service/html_builder.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>

#include "core/messages.h"
#include "core/name_value_lists.h"
#include "core/vardok_format.h"
#include "service/config/server_config.h"
#include "service/config/server_errors.h"
#include "service/http_server.h"
#include "service/page_producers.h"

VARDOK_IMPLEMENT_CLASS(TVClass_HTTP_HTMLBuilder, TV_Vardok, 1343)

namespace {
// Replaces the first occurrence (ignoring case), or every one.
void ReplaceTag(QString& text, const QString& tag, const QString& value, bool all) {
  if (all) {
    text.replace(tag, value, Qt::CaseInsensitive);
    return;
  }
  const qsizetype i = text.indexOf(tag, 0, Qt::CaseInsensitive);
  if (i >= 0) text.replace(i, tag.size(), value);
}

bool MessageLanguageIsGerman() { return CurrentUILanguage == gstr_german; }
}  // namespace

QString BuiltInPortalPage() {
  return QStringLiteral(
      "<html><head><title>Vardok-Portal</title></head>\r\n"
      "<body bgcolor=<#PortalBKColor>><#LinkMap><div align=center><div "
      "style=\"position:relative;width:<#PortalImageWidth>px;height:<#PortalImageHeight>px;\">\r\n"
      "<img src=\"<#PortalImageRef>\" alt=\"\" width=\"<#PortalImageWidth>\" "
      "height=\"<#PortalImageHeight>\" border=\"0\" usemap=\"#LinkMap\"></div></div></body>");
}

void TVClass_HTTP_HTMLBuilder::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FRuntimeSnippets = {{QStringLiteral("Now"), &SnippetNow},
                      {QStringLiteral("ServerLanguage"), &SnippetServerLanguage}};
}

TVClass_HTTP_Server* TVClass_HTTP_HTMLBuilder::HTTPServer() const {
  return static_cast<TVClass_HTTP_Server*>(GetParentClass(&TVClass_HTTP_Server::ClassInfo));
}

QString TVClass_HTTP_HTMLBuilder::SnippetNow(const QStringList&) {
  const QLocale locale(MessageLanguageIsGerman() ? QStringLiteral("de") : QStringLiteral("en_US"));
  return locale.toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
}

QString TVClass_HTTP_HTMLBuilder::SnippetServerLanguage(const QStringList&) {
  return MessageLanguageIsGerman() ? QStringLiteral("de") : QStringLiteral("en-US");
}

QString TVClass_HTTP_HTMLBuilder::QuickSettingsForm(const QList<quint16>& quickViewClassIds) {
  TVClass_HTTP_Server* server = HTTPServer();
  if (!server || !server->ServerConfig() || !server->ServerConfig()->Templates()) return QString();
  TVClass_HTTP_QVCs* qvcs = server->ServerConfig()->Templates()->HTTP_QVCs();
  if (!qvcs) return QString();
  const TVClass_QVC_Elementar* templates[] = {qvcs->QVC_ScaleParamsVerScale(),   qvcs->QVC_ScaleParamsHorScale(),
                                              qvcs->QVC_DataSeqRangeSelElement(), qvcs->QVC_TimeLineStartRelative(),
                                              qvcs->QVC_TimeLineAxisRange(),      qvcs->QVC_SelectionSelElement()};
  QString form = qvcs->BeforeQVC();
  QStringList ids;
  for (const quint16 id : quickViewClassIds) {
    ids.append(QString::number(id));
    // The template of the same class as the quick-view class; other classes have none.
    for (const TVClass_QVC_Elementar* t : templates) {
      if (!t || t->ClassType()->ClassID != id) continue;
      const QString html = t->GetPortalFrameHTML();
      if (html.isEmpty()) {
        server->AddHTTPError(EC_WebService_Config_Error, GetMsgTextFmt(10117, {t->GetUserClassName()}), QString());
        return form;
      }
      form += html;
    }
  }
  return form + VFormat(qvcs->AfterQVC(), {ids.join(QLatin1Char(','))});
}

QString TVClass_HTTP_HTMLBuilder::Produce(const QString& text, bool quickSettings) {
  TVardokPageProducer producer;
  if (quickSettings) producer.SetSettingValue(QStringLiteral("QVCSection"), QStringLiteral("True"));
  producer.HTMLDoc = text;
  producer.OnHTMLTag = [this, &producer](const QString& tag, const QStringList& params,
                                         QString& replace) {
    HandleSnippetTag(producer, tag, params, replace);
  };
  return producer.Content();
}

QString TVClass_HTTP_HTMLBuilder::GeneratePortalPageHTML(
    const QString& pageName, const QString& linkMapHTML, const QString& imageRef,
    const QString& bkColor, qint32 width, qint32 height, const QList<quint16>& quickViewClassIds,
    const QString& templateFileName) {
  QString text;
  if (!templateFileName.isEmpty()) {
    if (!QFileInfo(templateFileName).isFile())
      throw EVardokError::CreateResFmt(10367, EC_WebService_Config_Error, {templateFileName});
    text = StrLoadFromFile(templateFileName);
  }
  if (text.isEmpty()) text = BuiltInPortalPage();
  ReplaceTag(text, QStringLiteral("<#PageName>"), pageName, false);
  ReplaceTag(text, QStringLiteral("<#LinkMap>"), linkMapHTML, false);
  ReplaceTag(text, QStringLiteral("<#PortalImageRef>"), imageRef, false);
  ReplaceTag(text, QStringLiteral("<#PortalImageWidth>"), QString::number(width), true);
  ReplaceTag(text, QStringLiteral("<#PortalImageHeight>"), QString::number(height), true);
  ReplaceTag(text, QStringLiteral("<#PortalBKColor>"), bkColor, true);
  const bool withForm = HTTPServer() && !quickViewClassIds.isEmpty();
  ReplaceTag(text, QStringLiteral("<#QVCSettings>"),
             withForm ? QuickSettingsForm(quickViewClassIds) : QString(), false);
  return Produce(text, !quickViewClassIds.isEmpty());
}

QString TVClass_HTTP_HTMLBuilder::GenerateWEBMAP(const QString& webMap) {
  return Produce(webMap, false);
}

void TVClass_HTTP_HTMLBuilder::HandleSnippetTag(const TVardokPageProducer& producer,
                                                const QString& tag, const QStringList& params,
                                                QString& replace) {
  if (tag.compare(QStringLiteral("Snippet"), Qt::CaseInsensitive) != 0) {
    // Other tags survive for the request worker's pass.
    replace = QStringLiteral("<#") + tag;
    for (const QString& p : params) replace += QLatin1Char(' ') + p;
    replace += QLatin1Char('>');
    return;
  }
  QString name = TagParamValue(params, QStringLiteral("Name"));
  if (name.isEmpty()) name = TagParamValue(params, QStringLiteral("ID"));
  TVClass_HTTP_Server* server = HTTPServer();
  if (name.isEmpty() || !server) return;
  TVClass_HTTP_Templates* templates =
      server->ServerConfig() ? server->ServerConfig()->Templates() : nullptr;
  if (TVClass_HTTP_UserSnippets* snippets = templates ? templates->HTTP_UserSnippets() : nullptr) {
    for (qint32 i = 0; i < snippets->Count(); ++i) {
      auto* s = dynamic_cast<TVClass_HTTP_UserSnippet*>(snippets->At(i));
      if (!s || s->GetUserClassName() != name) continue;
      if (s->EffectiveSection() == es_All ||
          producer.SettingValue(QStringLiteral("QVCSection"))
                  .compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
        replace = s->Content();
      return;
    }
  }
  for (const auto& [snippetName, fn] : FRuntimeSnippets)
    if (snippetName.compare(name, Qt::CaseInsensitive) == 0) {
      replace = fn(params);
      return;
    }
}
