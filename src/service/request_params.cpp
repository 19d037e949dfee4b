#include "service/request_params.h"

#include <QFileInfo>

#include <algorithm>

#include "core/descriptor_files.h"
#include "core/file_utils.h"
#include "core/ini_files.h"
#include "core/matching.h"
#include "core/messages.h"
#include "core/vardok_error.h"
#include "core/web_object_ids.h"
#include "service/config/datapools.h"
#include "service/config/server_config.h"
#include "service/config/web_layouts.h"
#include "service/web_request.h"

namespace {

qint32 IntegerValue(const QString& AText, bool& AOk) {
  const qint32 value = AText.trimmed().toInt(&AOk);
  return AOk ? value : 0;
}

bool StartsWithIgnoringCase(const QString& AText, QLatin1String APrefix) {
  return AText.startsWith(APrefix, Qt::CaseInsensitive);
}

}  // namespace

TRequestParams::TRequestParams(const TVardokWebRequest& ARequest, TVClass_HTTP_ServerConfig& AConfig)
    : FRequest(ARequest), FConfig(AConfig) {}

TRequestParams::~TRequestParams() = default;

QString TRequestParams::Value(const QString& AName) const { return FRequest.QueryValue(AName); }

const QStringList& TRequestParams::QueryFields() const { return FRequest.QueryFields(); }

bool TRequestParams::BooleanValue(const QString& AValue) {
  return AValue == QLatin1String("1") || AValue.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

void TRequestParams::PreparePoolInfo(bool AIsPortalRequest) {
  FPoolInfo = nullptr;
  FIsPortalRequest = AIsPortalRequest;
  TVClass_HTTP_Datapools* pools = FConfig.Datapools();
  const QString portal = Value(QStringLiteral("PORTAL"));
  bool isNumber = false;
  const qint32 n = IntegerValue(portal, isNumber);
  if (isNumber) {
    // Below 1 names no pool either: the same answer as a number beyond the pools.
    if (n < 1 || n > pools->Count())
      throw EVardokError::CreateResFmt(8146, EC_WebService_URL_Error, {portal});
    FPoolInfo = pools->Datapool(n - 1);
    return;
  }
  QString name = Value(QStringLiteral("POOL"));
  if (name.isEmpty() && pools->Count() == 1) name = pools->Datapool(0)->Name();
  if (name.isEmpty()) return;
  FPoolInfo = pools->FindByName(name);
  if (!FPoolInfo) throw EVardokError::CreateResFmt(8146, EC_WebService_URL_Error, {name});
}

void TRequestParams::PrepareVardokAdditionalSettings() {
  FVardokObjectIDs.clear();
  FVardokQueryParams.clear();
  FVardokQuickSettings.clear();
  for (const QString& line : FRequest.QueryFields()) {
    if (IsWebObjectIDKey(line)) FVardokObjectIDs << line;
    if (StartsWithIgnoringCase(line, QLatin1String("Query"))) FVardokQueryParams << line;
    if (StartsWithIgnoringCase(line, QLatin1String("QLConfig"))) FVardokQuickSettings << line;
  }
}

namespace {

QPair<QString, QString> KeyAndValue(const QString& ALine) {
  const qsizetype eq = ALine.indexOf(QLatin1Char('='));
  return {eq < 0 ? ALine : ALine.left(eq), eq < 0 ? QString() : ALine.mid(eq + 1)};
}

}  // namespace

QString TRequestParams::PortalObjectID(const QString& AKey, const QString& AValue) const {
  // Every spelling of the key is decoded: a value the document took as it came would let a
  // raw (guessable) id past the tag.
  return IsWebObjectIDKey(AKey) ? DecodeWebObjectID(AValue, FObjectIDKey) : AValue;
}

QStringList TRequestParams::PortalObjectIDs() const {
  QStringList ids;
  for (const QString& line : FVardokObjectIDs) {
    const auto [key, value] = KeyAndValue(line);
    ids << PortalObjectID(key, value);
  }
  return ids;
}

qint32 TRequestParams::PageNumber() const {
  bool ok = false;
  const qint32 v = IntegerValue(Value(QStringLiteral("PageNumber")), ok);
  return ok && v >= 1 ? v : 1;
}

qint32 TRequestParams::Resolution() const { return ResolutionValue(Value(QStringLiteral("Resolution"))); }

qint32 TRequestParams::ResolutionValue(const QString& AValue) {
  bool ok = false;
  const qint32 v = IntegerValue(AValue, ok);
  return ok && v >= 200 && v <= 5000 ? v : 1000;
}

qint32 TRequestParams::Scale() const {
  bool ok = false;
  const qint32 v = IntegerValue(Value(QStringLiteral("Scale")), ok);
  return ok && v >= 1 ? v : 100;
}

qint32 TRequestParams::ImageType() const {
  const QString v = Value(QStringLiteral("ImageType")).trimmed();
  if (v.compare(QLatin1String("JPG"), Qt::CaseInsensitive) == 0) return 2;
  if (v.compare(QLatin1String("PNG"), Qt::CaseInsensitive) == 0) return 12;
  if (v.compare(QLatin1String("EMF"), Qt::CaseInsensitive) == 0) return 22;
  if (v.compare(QLatin1String("PDF"), Qt::CaseInsensitive) == 0) return 41;
  bool ok = false;
  const qint32 n = IntegerValue(v, ok);
  if (ok && (n == 1 || n == 2 || n == 11 || n == 12 || n == 21 || n == 22 || n == 41)) return n;
  return 12;
}

QString TRequestParams::ImageContentType() const {
  const QString v = Value(QStringLiteral("ImageType")).trimmed();
  auto is = [&v](const char* name, std::initializer_list<int> numbers) {
    if (v.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return true;
    bool ok = false;
    const int n = v.toInt(&ok);
    return ok && std::find(numbers.begin(), numbers.end(), n) != numbers.end();
  };
  if (is("JPG", {1, 2})) return QStringLiteral("image/jpg");
  if (is("PNG", {11, 12})) return QStringLiteral("image/png");
  if (is("EMF", {21, 22})) return QStringLiteral("image/emf");
  if (is("PDF", {41})) return QStringLiteral("application/pdf");
  return QStringLiteral("image/png");
}

qint32 TRequestParams::PortalNb() const { return FPoolInfo ? FPoolInfo->SortID : 0; }

bool TRequestParams::PageCountOnly() const { return BooleanValue(Value(QStringLiteral("PageCountOnly"))); }
bool TRequestParams::Thumb() const { return BooleanValue(Value(QStringLiteral("Thumb"))); }

QString TRequestParams::QueryFieldsURLEncoded() const { return QueryLinesURLText(FRequest.QueryFields()); }

QString TRequestParams::PoolName() const { return FPoolInfo ? FPoolInfo->Name() : QString(); }
QString TRequestParams::TmpFileFolder() const { return FPoolInfo ? FPoolInfo->TmpFileFolder() : QString(); }
QString TRequestParams::DatabaseName() const { return FPoolInfo ? FPoolInfo->DBAlias() : QString(); }
QString TRequestParams::UserName() const { return FPoolInfo ? FPoolInfo->DBUser() : QString(); }
QString TRequestParams::Password() const { return FPoolInfo ? FPoolInfo->DBPassWD() : QString(); }

QString TRequestParams::PoolFile(const QString& AValue, const QString& AExtension) const {
  if (!FPoolInfo) return QString();
  // A request value is a name, never a path: it must not lead out of the pool root.
  if (!IsSafeFileDescriptor(AValue)) return QString();
  const QString fileName = FindFileIgnoreCase(FPoolInfo->DatapoolRoot() + AValue + AExtension);
  if (!QFileInfo(fileName).isFile()) return QString();
  // Nor through a link: the file itself lies inside the root.
  const QString root = QFileInfo(FPoolInfo->DatapoolRoot()).canonicalFilePath();
  const QString file = QFileInfo(fileName).canonicalFilePath();
  return !root.isEmpty() && file.startsWith(root + QLatin1Char('/')) ? fileName : QString();
}

TVClass_VardokConfigWebLayout* TRequestParams::PoolFileLayout(const QString& AFileName) {
  // A file a configured layout publishes is that layout, under whatever name the request
  // found it: its restrictions go with the file.
  const QList<TVClass_VardokConfigWebLayout*> publishing = FPoolInfo->Layouts()->LayoutsOfFile(AFileName);
  if (!publishing.isEmpty()) return publishing.first();
  // Not yet one of the pool's: the check decides first whether this request may draw it,
  // and a collection never becomes a layout.
  FMetPoolFiles.push_back(TV_Vardok::CreateRoot(TVClass_VardokConfigWebLayout::StaticClass()));
  auto* layout = static_cast<TVClass_VardokConfigWebLayout*>(FMetPoolFiles.back().get());
  layout->SetURLName(QFileInfo(AFileName).completeBaseName());
  layout->SetFileName(AFileName);
  return layout;
}

void TRequestParams::PublishMetPoolFile() {
  if (!FPoolInfo || !FLayout || FMetPoolFiles.empty()) return;
  const auto met = std::find_if(FMetPoolFiles.begin(), FMetPoolFiles.end(),
                                [this](const std::unique_ptr<TV_Vardok>& AMet) { return AMet.get() == FLayout; });
  if (met == FMetPoolFiles.end()) return;
  TVClass_VardokConfigWebLayouts* layouts = FPoolInfo->Layouts();
  const QString file = FLayout->FileName();
  if (!TVClass_VardokConfigWebLayouts::IsLayoutFile(file) || !layouts->LayoutsOfFile(file).isEmpty() || layouts->FindByURLName(FLayout->URLName(), true))
    return;
  auto* layout = layouts->AddClassToCollection<TVClass_VardokConfigWebLayout>();
  layout->SetURLName(FLayout->URLName());
  layout->SetFileName(file);
}

void TRequestParams::RefuseNonLayoutFile() {
  const TVClass_VardokConfigWebLayout* layout = Layout();
  const QString file = layout->FileName();
  if (file.isEmpty() || !QFileInfo(FindFileIgnoreCase(file)).isFile()) return;
  // No layout to draw is there: answered as a missing layout (8511's kind), with the reason.
  if (!TVClass_VardokConfigWebLayouts::IsLayoutFile(file))
    throw EVardokError::Create(8511,
                               GetMsgTextFmt(1629, {layout->URLName()}) + QLatin1Char(' ') +
                                   GetMsgTextFmt(1633, {QStringLiteral("a layout")}),
                               EC_WebService_URL_Error, 0);
}

TVClass_VardokConfigWebLayout* TRequestParams::Layout() {
  if (FLayout) return FLayout;
  const QString value = Value(QStringLiteral("LAYOUT"));
  if (!value.isEmpty()) {
    if (FPoolInfo)
      if (TVClass_VardokConfigWebLayout* found = FPoolInfo->Layouts()->FindByURLName(value, true))
        return FLayout = found;
    if (FIsPortalRequest) {
      const QString file = PoolFile(value, QStringLiteral(".vlo"));
      if (!file.isEmpty()) return FLayout = PoolFileLayout(file);
    }
    throw EVardokError::CreateResFmt(8511, EC_WebService_URL_Error, {value});
  }
  TVClass_VardokConfigWebLayout* start = FPoolInfo ? FPoolInfo->StartLayout() : nullptr;
  if (!start) throw EVardokError::CreateRes(8510, EC_WebService_URL_Error);
  return FLayout = start;
}

QString TRequestParams::LayoutURLName() { return Layout()->URLName(); }

TVClass_VardokConfigWebLayout* TRequestParams::LayoutListLayout() {
  if (FLayoutList) return FLayoutList;
  const QString value = Value(QStringLiteral("LAYOUTLIST"));
  TVClass_VardokConfigWebLayout* result = nullptr;
  if (!value.isEmpty()) {
    result = FPoolInfo ? FPoolInfo->Layouts()->FindByURLName(value, false) : nullptr;
    if (!result && FIsPortalRequest) {
      const QString file = PoolFile(value, QStringLiteral(".VLC"));
      if (!file.isEmpty()) result = PoolFileLayout(file);
    }
  }
  if (!result) throw EVardokError::CreateResFmt(8511, EC_WebService_URL_Error, {value});
  return FLayoutList = result;
}

QString TRequestParams::LayoutListName() {
  const QString file = LayoutListLayout()->FileName();
  if (file.isEmpty())
    throw EVardokError::CreateResFmt(8511, EC_WebService_URL_Error, {Value(QStringLiteral("LAYOUTLIST"))});
  return file;
}

TVClass_VardokConfigWebLayout* TRequestParams::DrawnLayout(TVardokHTTPRequestType AType) {
  switch (AType) {
    case hrt_GetImage:
    case hrt_GetPortalData:
    case hrt_GetPage: return Layout();
    case hrt_GetPortalReport: return LayoutListLayout();
    default: return nullptr;
  }
}

bool TRequestParams::PortalRequestRestricted(TVardokHTTPRequestType AType) {
  if (!FPoolInfo) return false;
  if (FPoolInfo->UserRestrictions()->RestrictionsEnabled()) return true;
  const TVClass_VardokConfigWebLayout* layout = nullptr;
  try {
    layout = DrawnLayout(AType);
  } catch (const EVardokError&) {
    return false;
  }
  return layout && FPoolInfo->Layouts()->LayoutRestricted(*layout);
}

bool TRequestParams::DrawnLayoutPermitted(TVardokHTTPRequestType AType,
                                          const std::function<bool(const QString&)>& AListed) {
  const TVClass_VardokConfigWebLayout* layout = FPoolInfo ? DrawnLayout(AType) : nullptr;
  return !layout || FPoolInfo->Layouts()->LayoutPermitted(*layout, AListed);
}

QString TRequestParams::ToCOMIniParameterString(const QString& AExecuteMethod, const QString& ABaseURL) {
  return ToCOMIniParameterString(AExecuteMethod, ABaseURL, QString(), false);
}

QString TRequestParams::ToCOMIniParameterString(const QString& AExecuteMethod, const QString& ABaseURL,
                                                bool APageCountOnly) {
  return ToCOMIniParameterString(AExecuteMethod, ABaseURL, QString(), APageCountOnly);
}

QString TRequestParams::ToCOMIniParameterString(const QString& AExecuteMethod, const QString& ABaseURL,
                                                const QString& ATempFile, bool APageCountOnly) {
  TExtMemIniFile ini;
  const QString params = QStringLiteral("Params");
  auto is = [&AExecuteMethod](const char* name) {
    return AExecuteMethod.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
  };
  ini.WriteString(params, QStringLiteral("EXECUTE"), AExecuteMethod);
  ini.WriteString(params, QStringLiteral("Service"), ABaseURL);
  ini.WriteString(params, QStringLiteral("ServiceQuery"), QueryFieldsURLEncoded());
  ini.WriteString(params, QStringLiteral("PageNumber"), QString::number(PageNumber()));
  if (!is("GetMap") && !is("ProducePortalDocument")) {
    const QString file = Layout()->FileName();
    if (!file.isEmpty()) ini.WriteString(params, QStringLiteral("LAYOUT"), file);
  }
  if (is("ProducePortalImage")) {
    ini.WriteString(params, QStringLiteral("Scale"), QString::number(Scale()));
    if (APageCountOnly) ini.WriteString(params, QStringLiteral("RESULTTYPE"), QStringLiteral("PageCount"));
    ini.WriteString(QStringLiteral("Image"), QStringLiteral("ImageType"), QString::number(ImageType()));
    ini.WriteString(QStringLiteral("Image"), QStringLiteral("Resolution"), QString::number(Resolution()));
  }
  if (!ATempFile.isEmpty()) ini.WriteString(params, QStringLiteral("TempFileName"), ATempFile);
  if (is("ProducePortalReport")) {
    ini.WriteString(params, QStringLiteral("LAYOUTLIST"), LayoutListName());
    ini.WriteString(params, QStringLiteral("REPORTNAME"), ReportName());
  }
  if (!DataFormat().isEmpty()) ini.WriteString(params, QStringLiteral("Dataformat"), DataFormat());
  if (!DocumentName().isEmpty()) ini.WriteString(QStringLiteral("DOCUMENT"), QStringLiteral("Name"), DocumentName());
  if (!TmpFileFolder().isEmpty()) ini.WriteString(params, QStringLiteral("TempFileFolder"), TmpFileFolder());
  if (!PoolName().isEmpty()) ini.WriteString(params, QStringLiteral("POOL"), PoolName());
  ini.WriteString(QStringLiteral("Database"), QStringLiteral("Name"), DatabaseName());
  ini.WriteString(QStringLiteral("Database"), QStringLiteral("Username"), UserName());
  ini.WriteString(QStringLiteral("Database"), QStringLiteral("Password"), Password());
  const auto writeSection = [&ini, this](const QString& section, const QStringList& lines, bool objects) {
    for (const QString& line : lines) {
      // The request's text cannot carry a line break in a name or a value: the rest of the
      // line would become an entry of its own.
      if (line.contains(u'\r') || line.contains(u'\n'))
        throw EVardokError::CreateStr(QStringLiteral("The query field %1 holds a line break, which a portal request "
                                                     "cannot carry.")
                                          .arg(QueryLineName(line).left(100).toString().replace(u'\r', u' ').replace(u'\n', u' ')),
                                      EC_WebService_URL_Error);
      const auto [key, value] = KeyAndValue(line);
      ini.WriteString(section, key, objects ? PortalObjectID(key, value) : value);
    }
  };
  writeSection(QStringLiteral("Objects"), FVardokObjectIDs, true);
  writeSection(QStringLiteral("QueryParams"), FVardokQueryParams, false);
  writeSection(QStringLiteral("QLConfigs"), FVardokQuickSettings, false);
  return ini.GetText();
}
