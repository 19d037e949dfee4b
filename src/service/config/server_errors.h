#pragma once
// The HTTP server's error stack with its log "VardokService.log", the administration
// settings and the HTML templates of portal pages.

#include <QString>

#include "model/framework/tv_vardok.h"
#include "model/framework/vardok_stream.h"
#include "service/config/http_server_error.h"

class TVClass_HTTPServerErrors : public TV_Vardok {
  VARDOK_CLASS(TVClass_HTTPServerErrors, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  TVClass_HTTPServerError* Error(qint32 Index) const;
};

class TVClass_HTTP_ServerErrorStack : public TV_Vardok, public IVardokStream {
  VARDOK_CLASS(TVClass_HTTP_ServerErrorStack, TV_Vardok)

 public:
  void InitProperties() override;
  TSTMIdf GetStmIdf(quint16& OldStreamClassID) override;

  double LastChange() const { return GetPVTDateTime(1); }
  TVClass_HTTPServerErrors* HTTPServerErrors() const {
    return GetObjectAs<TVClass_HTTPServerErrors>(2);
  }
  TVClass_HTTPServerError* AddError(TVardokErrorCategorie ACategory, const QString& AMessage,
                                    const QString& ASource);

  // The log folder for a configured folder setting: an empty setting gives the default
  // log folder, never the file system's root.
  static QString LogFolder(const QString& AConfiguredFolder);
  // Appends every error not yet written to the log of that folder setting, one line each.
  void SaveToLogFile(const QString& AConfiguredFolder);
  // Reads at most the last 500 lines of that folder's log into the collection.
  void LoadFromLog(const QString& AFolder);

  static const QLatin1String LogFileName;
};

// The folder of the error log when the configuration names none: "LOG" below the
// program-data folder.
QString DefaultLogFolder();

class TVClass_HTTP_Admin : public TV_Vardok {
  VARDOK_CLASS(TVClass_HTTP_Admin, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  // A plain password from an earlier file is stored as its hash.
  void BeforeTVStore() override;

  QString HTMLLoginTemplate() const { return GetPVString(1); }
  QString AdminUserName() const { return GetPVString(3); }
  void SetAdminUserName(const QString& V) { SetPVString(3, V); }
  // Stored as a salted hash; there is no built-in password.
  void SetAdminPasswordPlain(const QString& APassword);
  bool AdminPasswordMatches(const QString& APassword) const;
};

enum TEffectiveSection : quint8 { es_All = 0, es_QuickSettings = 1 };

class TVClass_HTTP_QVCs : public TV_Vardok {
  VARDOK_CLASS(TVClass_HTTP_QVCs, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  QString BeforeQVC() const { return GetPVString(7); }
  QString AfterQVC() const { return GetPVString(8); }
};

class TVClass_HTTP_UserSnippet : public TV_Vardok {
  VARDOK_CLASS(TVClass_HTTP_UserSnippet, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  QString id() const { return GetPVString(1); }
  void Setid(const QString& V) { SetPVString(1, V); }
  QString Content() const { return GetPVString(2); }
  void SetContent(const QString& V) { SetPVString(2, V); }
  TEffectiveSection EffectiveSection() const {
    return static_cast<TEffectiveSection>(GetPVByte(3));
  }
  void SetEffectiveSection(TEffectiveSection V) { SetPVByte(3, V); }
};

class TVClass_HTTP_UserSnippets : public TV_Vardok {
  VARDOK_CLASS(TVClass_HTTP_UserSnippets, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  QString GetUserClassName() const override;
};

class TVClass_HTTP_Templates : public TV_Vardok, public IVardokStream {
  VARDOK_CLASS(TVClass_HTTP_Templates, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  TSTMIdf GetStmIdf(quint16& OldStreamClassID) override;
  TVClass_HTTP_QVCs* HTTP_QVCs() const { return GetObjectAs<TVClass_HTTP_QVCs>(1); }
  TVClass_HTTP_UserSnippets* HTTP_UserSnippets() const {
    return GetObjectAs<TVClass_HTTP_UserSnippets>(2);
  }
};
