#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "service/config/server_config.h"
#include "service/config/server_errors.h"
#include "service/html_builder.h"
#include "service/http_server.h"
#include "service_messages_fixture.h"

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {
class HTMLBuilderTest : public ServiceMessagesTest {
 protected:
  void SetUp() override {
    server->ServerConfig()->SetLogFileFolder(dir.path());
    auto* snippets = server->ServerConfig()->Templates()->HTTP_UserSnippets();
    AddSnippet(snippets, u"Footer"_qs, u"<p>footer</p>"_qs, es_QuickSettings);
    AddSnippet(snippets, u"Now"_qs, u"user now"_qs, es_All);
    AddSnippet(snippets, u"Head"_qs, u"<h1><#PageName></h1>"_qs, es_All);
  }
  static void AddSnippet(TVClass_HTTP_UserSnippets* list, const QString& id, const QString& content,
                         TEffectiveSection section) {
    auto* s = list->AddClassToCollection<TVClass_HTTP_UserSnippet>();
    s->Setid(id);
    s->SetContent(content);
    s->SetEffectiveSection(section);
  }
  TVClass_HTTP_HTMLBuilder& Builder() { return *server->HTMLBuilder(); }
  QString WriteTemplate(const QString& AText) {
    const QString file = dir.filePath(u"form.html"_qs);
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(AText.toUtf8());
    return file;
  }

  QTemporaryDir dir;
  std::unique_ptr<TVClass_HTTP_Server> server = TVClass_HTTP_Server::CreateRoot();
};
}  // namespace

TEST_F(HTMLBuilderTest, TheBuiltInPageGetsImageSizeAndColour) {
  const QString page = Builder().GeneratePortalPageHTML(u"P"_qs, u"<map name=LinkMap></map>"_qs,
                                                        u"img.png"_qs, u"#FFFFFF"_qs, 640, 480, {},
                                                        QString());
  EXPECT_TRUE(page.startsWith(u"<html><head><title>Vardok-Portal</title></head>\r\n"_qs));
  EXPECT_TRUE(page.contains(u"<body bgcolor=#FFFFFF><map name=LinkMap></map><div align=center>"_qs));
  EXPECT_TRUE(page.contains(u"width:640px;height:480px;"_qs));
  EXPECT_TRUE(page.contains(u"src=\"img.png\" alt=\"\" width=\"640\" height=\"480\""_qs));
  EXPECT_FALSE(page.contains(u"<#"_qs));
}

TEST_F(HTMLBuilderTest, TemplatesReplaceOnceOrEverywhereAndKeepForeignTags) {
  const QString file = dir.filePath(u"page.html"_qs);
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("<#pagename>|<#PageName>|<#PortalImageWidth>|<#portalimagewidth>|<#BaseURL>|"
          "<#QVCSettings>|<#Snippet Name=Footer>|<#Snippet ID=Now>|<#Snippet Name=ServerLanguage>|"
          "<#Snippet Name=Missing>");
  f.close();
  const QString plain = Builder().GeneratePortalPageHTML(u"Wells"_qs, QString(), QString(),
                                                         QString(), 10, 20, {}, file);
  EXPECT_EQ(plain.section(u'|', 0, 4), u"Wells|<#PageName>|10|10|<#BaseURL>"_qs);
  // No quick settings: the form tag goes, and a quick-settings snippet gives nothing.
  EXPECT_EQ(plain.section(u'|', 5, 6), u"|"_qs);
  // A user snippet named Now wins over the run-time one.
  EXPECT_EQ(plain.section(u'|', 7, 7), u"user now"_qs);
  EXPECT_TRUE(plain.section(u'|', 8, 8) == u"de" || plain.section(u'|', 8, 8) == u"en-US");
  EXPECT_EQ(plain.section(u'|', 9, 9).trimmed(), QString());

  // With quick-view classes the quick-settings snippet shows; class 447's form is drawn
  // by its graphic element, which is missing: the form stops and the error is recorded.
  const QString quick = Builder().GeneratePortalPageHTML(u"Wells"_qs, QString(), QString(),
                                                         QString(), 10, 20, {12, 447}, file);
  EXPECT_EQ(quick.section(u'|', 6, 6), u"<p>footer</p>"_qs);
  EXPECT_TRUE(quick.section(u'|', 5, 5).startsWith(u"<form class=\"userform\""_qs));
  EXPECT_FALSE(quick.section(u'|', 5, 5).contains(u"</form>"_qs));
  EXPECT_EQ(server->ServerErrorStack()->HTTPServerErrors()->Count(), 1);

  try {
    Builder().GeneratePortalPageHTML(u"W"_qs, {}, {}, {}, 1, 1, {}, dir.filePath(u"none.html"_qs));
    FAIL();
  } catch (const EVardokError& e) {
    EXPECT_EQ(e.VDError(), 10367);
  }
}

TEST_F(HTMLBuilderTest, QuickSettingsFormHoldsEachClassTemplateAndTheClassIds) {
  TVClass_HTTP_QVCs* qvcs = server->ServerConfig()->Templates()->HTTP_QVCs();
  qvcs->QVC_ScaleParamsVerScale()->SetPortalFrameHTML(u"<select name=\"VS\"></select>"_qs);
  qvcs->QVC_TimeLineAxisRange()->SetPortalFrameHTML(u"<input name=\"TL\">"_qs);
  qvcs->SetPVString(7, u"<form>"_qs);
  qvcs->SetPVString(8, u"<button value=\"%s\">Ok</button></form>"_qs);
  // Class 12 has no template: only its id is listed; the others in the order asked.
  const QString form = u"<form><input name=\"TL\"><select name=\"VS\"></select>"
                       u"<button value=\"476,12,447\">Ok</button></form>"_qs;
  EXPECT_EQ(Builder()
                .GeneratePortalPageHTML(u"P"_qs, {}, {}, {}, 1, 1, {476, 12, 447}, WriteTemplate(u"[<#QVCSettings>]"_qs))
                .trimmed(),
            u"["_qs + form + u"]"_qs);
  EXPECT_EQ(server->ServerErrorStack()->HTTPServerErrors()->Count(), 0);

  // A template without its form: reported with the template's name, the form cut there.
  const QString cut = Builder().GeneratePortalPageHTML(u"P"_qs, {}, {}, {}, 1, 1, {447, 467, 476},
                                                       WriteTemplate(u"[<#QVCSettings>]"_qs));
  EXPECT_EQ(cut.trimmed(), u"[<form><select name=\"VS\"></select>]"_qs);
  ASSERT_EQ(server->ServerErrorStack()->HTTPServerErrors()->Count(), 1);
  EXPECT_EQ(server->ServerErrorStack()->HTTPServerErrors()->Error(0)->EMessage(),
            GetMsgTextFmt(10117, {qvcs->QVC_ScaleParamsHorScale()->GetUserClassName()}));
}

TEST_F(HTMLBuilderTest, WebMapsKeepTheirTagsButSnippets) {
  EXPECT_EQ(Builder().GenerateWEBMAP(u"<#Snippet Name=Head><#Resource ID=1042>"_qs),
            u"<h1><#PageName></h1>"_qs + GetMsgText(1042));
}
