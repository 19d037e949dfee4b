#pragma once
// The HTTP server's error stack with its log "VardokService.log", the administration
// settings and the HTML templates of portal pages.

#include <QString>
#include <array>
#include <functional>

#include "graphics/elements/quick_view_elements.h"
#include "framework/persistent/tv_vardok.h"
#include "framework/persistent/vardok_stream.h"
#include "service/config/http_server_error.h"

class TVClass_HTTPServerErrors : public TV_Vardok {
  VARDOK_CLASS(TVClass_HTTPServerErrors, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  TVClass_HTTPServerError* Error(qint32 Index) const;
  // The views of all errors, in collection order.
  TVardokJSON JSON_HTTPServerErrors();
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
  // Adds an error at the end; past the limit of kept errors the oldest are dropped (the log
  // holds them), so errors that anyone can provoke do not grow memory.
  TVClass_HTTPServerError* AddError(TVardokErrorCategorie ACategory, const QString& AMessage,
                                    const QString& ASource);

  // The limits of the service's ini ("ServerErrorsKept", "ErrorLogMaxSize" in bytes):
  // errors kept in memory, and the size at which the log is renamed to
  // "VardokService.log.1" (replacing that one) and begun anew.
  static void SetLimits(qint32 AKeptErrors, qint64 ALogMaxSize);
  static qint32 KeptErrors();
  static qint64 LogMaxSize();
  static constexpr qint32 DefaultKeptErrors = 1000;
  static constexpr qint64 DefaultLogMaxSize = 10 * 1024 * 1024;

  // The log folder for a configured folder setting: an empty setting gives the default
  // log folder, never the file system's root.
  static QString LogFolder(const QString& AConfiguredFolder);
  // Appends every error not yet written to the log of that folder setting, one line each;
  // the unwritten errors are the newest, so only they are visited.
  void SaveToLogFile(const QString& AConfiguredFolder);
  // Reads at most the last 500 lines of that folder's log into the collection; they
  // count as written.
  void LoadFromLog(const QString& AFolder);
  // The errors of the log of that folder setting (its last 500 lines) followed by those
  // not written yet, as a JSON array.
  QString ToJSON(const QString& AConfiguredFolder);

  static const QLatin1String LogFileName;

 private:
  // The log last made readable by its owner only.
  QString FRestrictedLog;
};

// The folder of the error log when the configuration names none: "LOG" below the
// program-data folder.
QString DefaultLogFolder();

class TVardokStream;

class TVClass_HTTP_Admin : public TV_Vardok {
  VARDOK_CLASS(TVClass_HTTP_Admin, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_HTTP_Admin)

 public:
  using TAdminProcedure = QString (TVClass_HTTP_Admin::*)(const QString& AContent);
  struct TAdminProcedureRow {
    QLatin1String Name;
    TAdminProcedure Procedure;
  };
  // The six operations in table order.
  static const std::array<TAdminProcedureRow, 6> FAdminProcedures;
  // The service's database list, installed by the service (the administration settings
  // live below it).
  static void SetDatabaseListProvider(std::function<QString()> AProvider);

  // Content: Name=Value items separated by "&". Without "Method" the server
  // configuration's export JSON; an unknown method gives an empty text. Errors are
  // raised with the URL category.
  QString DoAdminRequest(const QString& AContent);
  // Adds an uploaded layout file to the data pool named by "GUID".
  QString DoAdminUpload(const QString& AContent, TVardokStream& AStream);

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

 private:
  QString AdminRestartHTTP(const QString& AContent);
  QString AdminErrorList(const QString& AContent);
  QString AdminDatabaseList(const QString& AContent);
  QString AdminAdd(const QString& AContent);
  QString AdminModify(const QString& AContent);
  QString AdminDelete(const QString& AContent);
  // The object below the HTTP server object with that GUID; raises 10266 when none has it.
  TV_Vardok* FindAdminObject(const QString& guid);
  TV_Vardok* AdminSearchRoot() const;
  QString ConfigurationAnswer() const;
};

enum TEffectiveSection : quint8 { es_All = 0, es_QuickSettings = 1 };

class TVClass_HTTP_QVCs : public TV_Vardok {
  VARDOK_CLASS(TVClass_HTTP_QVCs, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  TVClass_QVC_ScaleParamsVerScale* QVC_ScaleParamsVerScale() const {
    return GetObjectAs<TVClass_QVC_ScaleParamsVerScale>(1);
  }
  TVClass_QVC_ScaleParamsHorScale* QVC_ScaleParamsHorScale() const {
    return GetObjectAs<TVClass_QVC_ScaleParamsHorScale>(2);
  }
  TVClass_QVC_DataSeqRangeSelElement* QVC_DataSeqRangeSelElement() const {
    return GetObjectAs<TVClass_QVC_DataSeqRangeSelElement>(3);
  }
  TVClass_QVC_TimeLineStartRelative* QVC_TimeLineStartRelative() const {
    return GetObjectAs<TVClass_QVC_TimeLineStartRelative>(4);
  }
  TVClass_QVC_TimeLineAxisRange* QVC_TimeLineAxisRange() const {
    return GetObjectAs<TVClass_QVC_TimeLineAxisRange>(5);
  }
  TVClass_QVC_SelectionSelElement* QVC_SelectionSelElement() const {
    return GetObjectAs<TVClass_QVC_SelectionSelElement>(6);
  }
  QString BeforeQVC() const { return GetPVString(7); }
  QString AfterQVC() const { return GetPVString(8); }
};

class TVClass_HTTP_UserSnippet : public TV_Vardok {
  VARDOK_CLASS(TVClass_HTTP_UserSnippet, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_HTTP_UserSnippet)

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
