/*
 * Answers the data requests by opening the request's database, decoding object ids and passing the
 * work to the data helper that the request's kind and flags select. Requests without a kind get an
 * empty answer before the database is opened. Raw-data sets take another path: a finder looks the
 * set up by name, TSimpleParser turns its template into a statement plus bound values, and that
 * runs only as one reading statement in a read-only scope. The key held by the dispatcher links
 * the calls, since ids encoded under one key must come back under the same one.
 */
#include "service/data/data_dispatcher.h"

#include <QRandomGenerator>

#include <nlohmann/json.hpp>

#include "core/matching.h"
#include "core/vardok_error.h"
#include "core/web_object_ids.h"
#include "data/databases/database.h"
#include "data/queries/reading_statement.h"
#include "exchange/publication/publication_sql_step.h"
#include "model/links/portal_links.h"
#include "model/database/vdo_read_only_scope.h"
#include "model/tables/memory_table.h"
#include "service/config/server_config.h"
#include "service/data/data_container.h"
#include "service/data/data_exports.h"
#include "service/data/data_grain.h"
#include "service/data/data_helpers.h"
#include "service/data/data_wells.h"
#include "service/request_database.h"
#include "service/request_params.h"
#include "service/web_request.h"

namespace {

bool Flag(const TRequestParams& AParams, const QString& AName) { return TDataHelperBase::FlagSet(AParams, AName); }

// Splits at the first equals sign only, so an encoded id that itself holds one stays whole:
// "ObjectID1=ab=c" gives "ab=c". A line without the sign gives an empty text.
QString ValueAfterEquals(const QString& ALine) {
  const qsizetype eq = ALine.indexOf(u'=');
  return eq < 0 ? QString() : ALine.mid(eq + 1);
}

using TTagParams = QList<QPair<QString, QString>>;

// The first parameter of that name wins, whatever its case. A missing parameter and one written
// with an empty value look the same to the callers.
QString TagValue(const TTagParams& AParams, const QString& AName) {
  for (const auto& [name, value] : AParams)
    if (name.compare(AName, Qt::CaseInsensitive) == 0) return value;
  return QString();
}

// A tag's "Name", else its "ID".
QString TagName(const TTagParams& AParams) {
  const QString name = TagValue(AParams, QStringLiteral("Name"));
  return name.isEmpty() ? TagValue(AParams, QStringLiteral("ID")) : name;
}

// Where the quoted literal that AText leaves open starts (its opening quote); -1 when
// AText ends outside any literal.
qsizetype OpenLiteralStart(const QString& AText) {
  // Example: in "a = 'it''s" the quote at 4 opens the literal, the pair at 7 and 8 is a quote
  // inside it, and the text ends with the literal open, so the result is 4. With a closing quote
  // added the result is -1.
  qsizetype open = -1;
  for (qsizetype i = 0; i < AText.size(); ++i) {
    if (AText.at(i) != u'\'') continue;
    if (open < 0) {
      open = i;
    } else if (i + 1 < AText.size() && AText.at(i + 1) == u'\'') {
      ++i;
    } else {
      open = -1;
    }
  }
  return open;
}

// A SetData of a well's construction: the flag Well and none of the flags of the other
// writes before it.
bool IsWellWrite(const TRequestParams& AParams) {
  // The body of a well write is a container of several tables, so SetData must know this case
  // before it parses the text. The flags tested here rank before Well: a request with both Samples
  // and Well is written as samples.
  for (const char* other : {"General", "Datasequence", "LAYER", "Samples", "GroundWater", "Measurements", "Grain"})
    if (Flag(AParams, QLatin1String(other))) return false;
  return Flag(AParams, QStringLiteral("Well"));
}

// The literal's text with its doubled quotes made single.
QString LiteralText(QStringView AQuoted) { return AQuoted.toString().replace(QStringLiteral("''"), QStringLiteral("'")); }

}  // namespace

// ---- Template expansion -------------------------------------------------------------------

TSimpleParser::TSimpleParser(const TRequestParams& ARequestParams, quint16 ACurrentCryptKey)
    : FRequestParams(ARequestParams), FCurrentCryptKey(ACurrentCryptKey) {}

QString TSimpleParser::Expand(const QString& ATemplate) {
  // Placeholders are numbered by the size of this list, so it must start empty for ":P0" to be the
  // first value of each expansion.
  BindValues.clear();
  QString out;
  ExpandInto(ATemplate, out);
  return out;
}

void TSimpleParser::ExpandInto(const QString& AText, QString& AOut) {
  // Condition texts expand again; a template that nests without end is refused.
  if (++FDepth > 16) throw EVardokError::CreateRes(10337, EC_WebDataPublisher);
  qsizetype pos = 0;
  while (pos < AText.size()) {
    // One pass from left to right. Only template text is searched for tags; request values go to
    // BindValues and are not scanned, so a value that reads "<#Quote>" stays plain data.
    const qsizetype start = AText.indexOf(QStringLiteral("<#"), pos);
    if (start < 0) {
      AOut += QStringView(AText).mid(pos);
      break;
    }
    // The text before the tag has to be in AOut before the tag is handled, because a Param tag
    // looks at AOut to learn whether it stands inside a quoted literal.
    AOut += QStringView(AText).mid(pos, start - pos);
    QString name;
    TTagParams params;
    const qsizetype p = ParseTag(AText, start, name, params);
    if (p < 0) {
      // An unterminated tag stays text.
      AOut += QStringView(AText).mid(start);
      break;
    }
    // Set before the call, as HandleSQLTag gets pos by reference: a parameter inside a literal
    // moves it on past the closing quote, and the loop goes on from there.
    pos = p;
    HandleSQLTag(name, params, AText, pos, AOut);
  }
  // Counts nesting, not tags: conditions side by side return to the same depth. The template
  // itself is depth 1, so 15 levels of conditions fit within the limit of 16.
  --FDepth;
}

// Collects the tag name up to a space or ">", then key and value pairs in their written order. No
// space may stand around the equals sign: "Name = N" is read as three parameters, and the value of
// Name is empty.
qsizetype TSimpleParser::ParseTag(const QString& AText, qsizetype AStart, QString& AName, TTagParams& AParams) {
  qsizetype p = AStart + 2;
  AName.clear();
  AParams.clear();
  while (p < AText.size() && !AText.at(p).isSpace() && AText.at(p) != u'>') AName += AText.at(p++);
  while (p < AText.size()) {
    const QChar c = AText.at(p);
    if (c.isSpace()) {
      ++p;
      continue;
    }
    // Reached only between parameters, so a ">" inside double quotes does not end the tag. A
    // condition text with a comparison or a nested tag must therefore be quoted.
    if (c == u'>') return p + 1;
    QString key;
    while (p < AText.size() && AText.at(p) != u'=' && !AText.at(p).isSpace() && AText.at(p) != u'>')
      key += AText.at(p++);
    QString value;
    if (p < AText.size() && AText.at(p) == u'=') {
      ++p;
      if (p < AText.size() && AText.at(p) == u'"') {
        ++p;
        while (p < AText.size()) {
          if (AText.at(p) == u'"') {
            // A doubled quote stands for one, which lets a nested tag carry quoted values:
            // ConditionTrue="<#Param Name=""N"">" gives the text <#Param Name="N">, which is
            // parsed when the condition is expanded.
            if (p + 1 < AText.size() && AText.at(p + 1) == u'"') {
              value += u'"';
              p += 2;
              continue;
            }
            ++p;
            break;
          }
          value += AText.at(p++);
        }
      } else {
        while (p < AText.size() && !AText.at(p).isSpace() && AText.at(p) != u'>') value += AText.at(p++);
      }
    }
    AParams.append({key, value});
  }
  // The text ended before the tag's ">", which also happens when a double quote is left open,
  // since the value then runs to the end. AName and AParams may be partly filled and must not be
  // used.
  return -1;
}

QString TSimpleParser::ParamValue(const TTagParams& AParams) const {
  const QString name = TagName(AParams);
  if (name.isEmpty()) throw EVardokError::CreateRes(10337, EC_WebDataPublisher);
  QString value = TDataHelperBase::Field(FRequestParams, name);
  // An absent value and an empty one are refused alike, with the parameter's name in the message.
  // A template that has to work without a value must put the Param tag in a condition on that
  // name.
  if (value.isEmpty()) throw EVardokError::CreateResFmt(10336, EC_WebDataPublisher, {name});
  if (TagValue(AParams, QStringLiteral("PrimaryKey")).compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
    value = THTTP_DataHelper::DecodeObjectID(value, FCurrentCryptKey);
  return value;
}

// Example: for '%<#Param Name=N>%' with N = ab, AOut ends in '% on entry. The literal starts as
// %ab, AOut loses the quote and the percent sign, and reading on adds the last % and stops after
// the closing quote. The caller then writes :P0 and binds %ab%.
QString TSimpleParser::QuotedParamValue(const TTagParams& AParams, const QString& AText, qsizetype& APos,
                                        QString& AOut) {
  // Written inside a quoted literal (closed by a quote or a Quote tag): the whole literal,
  // its other characters and every parameter in it, becomes one bound value.
  const qsizetype open = OpenLiteralStart(AOut);
  // Only the template's part has its doubled quotes made single. The request's value is added
  // afterwards as it came, so a value with two quotes in a row keeps both.
  QString literal = LiteralText(QStringView(AOut).mid(open + 1)) + ParamValue(AParams);
  // Cuts from the opening quote on; otherwise the placeholder would end up inside a literal and be
  // read as text instead of as a parameter.
  AOut.truncate(open);
  while (APos < AText.size()) {
    const QChar c = AText.at(APos);
    if (c == u'\'') {
      if (APos + 1 < AText.size() && AText.at(APos + 1) == u'\'') {
        literal += u'\'';
        APos += 2;
        continue;
      }
      ++APos;
      return literal;
    }
    if (c == u'<' && APos + 1 < AText.size() && AText.at(APos + 1) == u'#') {
      QString tag;
      TTagParams params;
      const qsizetype end = ParseTag(AText, APos, tag, params);
      // In a literal the Quote tag always closes it, even when the opening quote was a plain one.
      // The two ways of writing a quote can be mixed.
      if (end > 0 && tag.compare(QLatin1String("Quote"), Qt::CaseInsensitive) == 0) {
        APos = end;
        return literal;
      }
      // A further parameter joins the same bound value: '<#Param Name=A>-<#Param Name=B>' with 1
      // and 2 binds the one text 1-2 under one placeholder.
      if (end > 0 && tag.compare(QLatin1String("Param"), Qt::CaseInsensitive) == 0) {
        literal += ParamValue(params);
        APos = end;
        continue;
      }
      // A complete tag of another kind, such as a Condition, ends the reading and leads to the
      // error below. An unterminated "<#" is no tag and is taken over character by character.
      if (end > 0) break;
    }
    literal += c;
    ++APos;
  }
  // An open literal, or another tag in it, would leave part of the value as statement text.
  throw EVardokError::CreateStr(
      QStringLiteral("The quoted text around the parameter [%1] is not closed.").arg(TagName(AParams)),
      EC_WebDataPublisher);
}

void TSimpleParser::HandleSQLTag(const QString& AName, const TTagParams& AParams, const QString& AText,
                                 qsizetype& APos, QString& AOut) {
  const QString name = TagName(AParams);
  if (AName.compare(QLatin1String("Param"), Qt::CaseInsensitive) == 0) {
    // The value is fetched before the placeholder is written, since QuotedParamValue shortens
    // AOut. The placeholder then takes the list's size before the append, so number i is the index
    // of its value in BindValues.
    const QString value =
        OpenLiteralStart(AOut) >= 0 ? QuotedParamValue(AParams, AText, APos, AOut) : ParamValue(AParams);
    AOut += QStringLiteral(":P") + QString::number(BindValues.size());
    BindValues.append(value);
    return;
  }
  if (AName.compare(QLatin1String("Condition"), Qt::CaseInsensitive) == 0) {
    if (name.isEmpty()) return;
    // Compared without regard to case. When both the request's value and ConditionValue are empty
    // they are equal, so a condition without ConditionValue tests whether the request left the
    // field empty.
    const bool equal = TDataHelperBase::Field(FRequestParams, name)
                           .compare(TagValue(AParams, QStringLiteral("ConditionValue")), Qt::CaseInsensitive) == 0;
    // Only the chosen text is expanded, so parameters in the other one need no value. It writes
    // into the same AOut, but a literal with a parameter in this text must also close within this
    // text, as the reading on does not return to the outer template.
    ExpandInto(TagValue(AParams, equal ? QStringLiteral("ConditionTrue") : QStringLiteral("ConditionFalse")), AOut);
    return;
  }
  // Tags of other names write nothing and disappear from the statement.
  if (AName.compare(QLatin1String("Quote"), Qt::CaseInsensitive) == 0) AOut += u'\'';
}

// ---- Dispatcher ------------------------------------------------------------------------------

THTTP_DataHelper::THTTP_DataHelper() {
  // The upper bound is exclusive, so the key lies between 1 and 65535: it fits quint16 and is
  // never 0, the value the member has before this call.
  SetCurrentCryptKey(quint16(QRandomGenerator::system()->bounded(1, 0x10000)));
}

void THTTP_DataHelper::SetCurrentCryptKey(quint16 AKey) {
  FCurrentCryptKey = AKey;
  // The portal pages hand out object ids in their links; they must come back
  // decodable under the key the data answers use.
  SetPortalLinkObjectIDKey(AKey);
}

QString THTTP_DataHelper::DecodeObjectID(const QString& AEncoded, quint16 AKey) { return DecodeWebObjectID(AEncoded, AKey); }

QString THTTP_DataHelper::EncodeObjectID(const QString& AINVID, quint16 AKey) { return EncodeWebObjectID(AINVID, AKey); }

TVClass_Database& THTTP_DataHelper::GetRequestDatabase(const TRequestParams& ARequestParams) const {
  // RequestDatabaseNeeded takes the parameters as non-const, hence the cast. A null result becomes
  // error 2465 here, so the callers get a reference and need no check of their own.
  TVClass_Database* db = RequestDatabaseNeeded(const_cast<TRequestParams&>(ARequestParams));
  if (!db) throw EVardokError::CreateResFmt(2465, EC_WebService_Config_Error, {ARequestParams.DatabaseName()});
  return *db;
}

QStringList THTTP_DataHelper::DecodedObjectIDs(const TRequestParams& ARequestParams) const {
  QStringList ids;
  for (const QString& line : ARequestParams.VardokObjectIDs()) {
    const QString id = DecodeObjectID(ValueAfterEquals(line), FCurrentCryptKey);
    // One id that does not decode refuses the whole request; the remaining ids are not answered
    // without it.
    if (id.isEmpty()) throw EVardokError::CreateRes(11193, EC_WebService_Config_Error);
    ids << id;
  }
  return ids;
}

QByteArray THTTP_DataHelper::ProduceGetDataResult(const TRequestParams& ARequestParams) {
  const QString requestData = ARequestParams.RequestData();
  if (requestData.isEmpty()) return QByteArray();
  TVClass_Database& db = GetRequestDatabase(ARequestParams);
  auto is = [&](const char* value) { return requestData.compare(QLatin1String(value), Qt::CaseInsensitive) == 0; };
  if (is("Projects")) return TDataHelperProjects::GetObject(db, QString());
  if (is("ObjectMeta"))
    return TDataHelperObjects::GetObject(db, ARequestParams, FCurrentCryptKey, Flag(ARequestParams, QStringLiteral("Details")))
        .toUtf8();
  if (is("Project")) return TDataHelperProjects::GetObject(db, TDataHelperBase::Field(ARequestParams, QStringLiteral("ID")));
  if (!is("ObjectData")) return QByteArray();
  if (!ARequestParams.HasVardokObjectIDs())
    throw EVardokError::CreateResFmt(10358, EC_WebRequestError, {QStringLiteral("ObjectID")});
  // The ids are decoded once for all the helpers below. The flags are tested in order and the
  // first one set decides, so General wins over Well when both are given. Unlike a write, a read
  // may name several objects.
  const QStringList ids = DecodedObjectIDs(ARequestParams);
  if (Flag(ARequestParams, QStringLiteral("General"))) return TDataHelperGeneralData::GetObject(ids, db);
  if (Flag(ARequestParams, QStringLiteral("LAYER"))) return TDataHelperLayerData::GetObject(ids, db, ARequestParams);
  if (Flag(ARequestParams, QStringLiteral("Datasequence"))) return TDataHelperDataSequence::GetObject(ids, db).toUtf8();
  if (Flag(ARequestParams, QStringLiteral("Samples"))) return TDataHelperSamples::GetObject(ids, db);
  if (Flag(ARequestParams, QStringLiteral("Measurements")))
    return TDataHelperMeasurements::GetObject(ids, db, ARequestParams).toUtf8();
  if (Flag(ARequestParams, QStringLiteral("GroundWater"))) return TDataHelperGroundWater::GetObject(ids, db).toUtf8();
  if (Flag(ARequestParams, QStringLiteral("Well"))) return TDataHelperWell::GetObject(ids, db).toUtf8();
  return QByteArray();
}

QString THTTP_DataHelper::SetData(const TRequestParams& ARequestParams, const TVardokDecodedText& ABody) {
  RefuseUndecodableText(ABody);
  return SetData(ARequestParams, ABody.Text);
}

QString THTTP_DataHelper::SetData(const TRequestParams& ARequestParams, const QString& ATableString) {
  const QString requestData = ARequestParams.RequestData();
  if (requestData.isEmpty()) return QString();
  TVClass_Database& db = GetRequestDatabase(ARequestParams);
  if (requestData.compare(QLatin1String("ObjectData"), Qt::CaseInsensitive) == 0 && IsWellWrite(ARequestParams)) {
    if (ARequestParams.VardokObjectIDs().size() > 1) throw EVardokError::CreateRes(11136, EC_WebRequestError);
    // The well's tables come as the container its template is.
    std::vector<TPostedTable> tables;
    // All datasets are loaded before SetObject is called, so an unreadable one stops the request
    // before the well's write begins. RefusePostedText does not return, so a table whose loading
    // failed is not added to the list.
    for (const TPostedDataset& d : ReadPostedDatasets(ATableString)) {
      auto rows = std::make_unique<TVardokMemTable>(TDataHelperBase::WorkGroup());
      try {
        rows->LoadFromJSONString(PostedColumnsAsTexts(d.Dataset), true);
      } catch (const EVardokError& e) {
        RefusePostedText(d.Dataset, e);
      }
      tables.push_back({d.Descriptor, std::move(rows)});
    }
    return TDataHelperWell::SetObject(tables, db, ARequestParams, FCurrentCryptKey);
  }
  // The text is parsed before the kind of request is looked at, so an unreadable text is refused
  // even where the kind or flags would lead to an empty answer.
  TVardokMemTable table(TDataHelperBase::WorkGroup());
  try {
    table.LoadFromJSONString(PostedColumnsAsTexts(ATableString), true);
  } catch (const EVardokError& e) {
    RefusePostedText(ATableString, e);
  }
  if (requestData.compare(QLatin1String("ObjectData"), Qt::CaseInsensitive) == 0) {
    // Each flag counts only when none before it is set, so at most one of these is true and the
    // order is the ranking. A new kind of write must exclude the earlier ones in the same way and
    // be added to the test for none below.
    const bool general = Flag(ARequestParams, QStringLiteral("General"));
    const bool sequence = !general && Flag(ARequestParams, QStringLiteral("Datasequence"));
    const bool layer = !general && !sequence && Flag(ARequestParams, QStringLiteral("LAYER"));
    const bool samples = !general && !sequence && !layer && Flag(ARequestParams, QStringLiteral("Samples"));
    const bool water = !general && !sequence && !layer && !samples && Flag(ARequestParams, QStringLiteral("GroundWater"));
    const bool measured =
        !general && !sequence && !layer && !samples && !water && Flag(ARequestParams, QStringLiteral("Measurements"));
    const bool grain = !general && !sequence && !layer && !samples && !water && !measured &&
                       Flag(ARequestParams, QStringLiteral("Grain"));
    if (!general && !sequence && !layer && !samples && !water && !measured && !grain) return QString();
    if (ARequestParams.VardokObjectIDs().size() > 1) throw EVardokError::CreateRes(11136, EC_WebRequestError);
    if (grain) return TDataHelperGrain::SetObject(table, db, ARequestParams, FCurrentCryptKey);
    if (general) return TDataHelperGeneralData::SetObject(table, db, ARequestParams, FCurrentCryptKey);
    if (sequence) return TDataHelperDataSequence::SetObject(table, db, ARequestParams, FCurrentCryptKey);
    if (layer) return TDataHelperLayerData::SetObject(table, db, ARequestParams, FCurrentCryptKey);
    if (samples) return TDataHelperSamples::SetObject(table, db, ARequestParams, FCurrentCryptKey);
    if (measured) return TDataHelperMeasurements::SetObject(table, db, ARequestParams, FCurrentCryptKey);
    // Ground water is what remains: the test above made sure one flag is set, and the other six
    // have returned.
    return TDataHelperGroundWater::SetObject(table, db, ARequestParams, FCurrentCryptKey);
  } else if (requestData.compare(QLatin1String("Project"), Qt::CaseInsensitive) == 0) {
    return TDataHelperProjects::SetObject(table, db, ARequestParams);
  }
  return QString();
}

QString THTTP_DataHelper::NewData(const TRequestParams& ARequestParams) {
  const QString requestData = ARequestParams.RequestData();
  if (requestData.isEmpty()) return QString();
  TVClass_Database& db = GetRequestDatabase(ARequestParams);
  if (requestData.compare(QLatin1String("ObjectData"), Qt::CaseInsensitive) == 0) {
    // Without an object id the template is that of a new object; with one it is that of rows
    // belonging to the object. General is not among the flags below, so an id with General alone
    // gives an empty answer.
    if (!ARequestParams.HasVardokObjectIDs()) return TDataHelperGeneralData::NewObject(db, ARequestParams);
    const bool sequence = Flag(ARequestParams, QStringLiteral("Datasequence"));
    const bool layer = !sequence && Flag(ARequestParams, QStringLiteral("LAYER"));
    const bool samples = !sequence && !layer && Flag(ARequestParams, QStringLiteral("Samples"));
    const bool water = !sequence && !layer && !samples && Flag(ARequestParams, QStringLiteral("GroundWater"));
    const bool measured = !sequence && !layer && !samples && !water && Flag(ARequestParams, QStringLiteral("Measurements"));
    const bool grain = !sequence && !layer && !samples && !water && !measured && Flag(ARequestParams, QStringLiteral("Grain"));
    const bool well = !sequence && !layer && !samples && !water && !measured && !grain &&
                      Flag(ARequestParams, QStringLiteral("Well"));
    if (!sequence && !layer && !samples && !water && !measured && !grain && !well) return QString();
    if (ARequestParams.VardokObjectIDs().size() > 1) throw EVardokError::CreateRes(11136, EC_WebRequestError);
    if (well) return TDataHelperWell::NewObject(db, ARequestParams, FCurrentCryptKey);
    if (grain) return TDataHelperGrain::NewObject(db, ARequestParams, FCurrentCryptKey);
    if (sequence) return TDataHelperDataSequence::NewObject(ARequestParams);
    // The templates of an object's rows: the table of its type.
    if (layer) return TDataHelperLayerData::NewObject(db, ARequestParams, FCurrentCryptKey);
    if (samples) return TDataHelperSamples::NewObject(db, ARequestParams, FCurrentCryptKey);
    if (measured) return TDataHelperMeasurements::NewObject(db, ARequestParams, FCurrentCryptKey);
    return TDataHelperGroundWater::NewObject(db, ARequestParams, FCurrentCryptKey);
  }
  if (requestData.compare(QLatin1String("Project"), Qt::CaseInsensitive) == 0)
    return TDataHelperProjects::NewObject(db);
  return QString();
}

TRawDataPublicationFinder THTTP_DataHelper::DataPublisherFinder(
    std::function<const TVClass_HTTP_DataPublications*()> AList) {
  // The list is fetched through AList at each lookup, so a replaced list takes effect without a
  // new finder. A null list, or no AList at all, finds nothing.
  return [AList = std::move(AList)](const QString& AName, TRawDataPublication& APublication) {
    const TVClass_HTTP_DataPublications* list = AList ? AList() : nullptr;
    for (qint32 i = 0; list && i < list->Count(); ++i) {
      // The list may hold elements of other classes; the cast gives null for them and they are
      // passed over. Names are compared with case, and the first match is taken.
      const auto* step = dynamic_cast<const TVClass_PublicationElementSQLExecute*>(list->CollectionItemClass(i));
      if (!step || step->Name() != AName) continue;
      APublication.Name = step->Name();
      APublication.WebStyle = step->GetWebConfig()->StyleDescription();
      // Holds a bare pointer to the step, which the list keeps. The publication must therefore be
      // used while the list and its step still exist, as ProduceRawDataResult does within one
      // call.
      APublication.PrepareStatement = [step](TVClass_Database& ADatabase) { return step->PrepareForWebExecute(&ADatabase); };
      // The step of the AGS set names it and says who may read it; the AGS export answers.
      if (AName == QString::fromUtf16(AGSDataSetName)) {
        APublication.Produce = &AGSFileOfProject;
        APublication.ContentType = QStringLiteral("text/plain; charset=utf-8");
      }
      return true;
    }
    return false;
  };
}

QString THTTP_DataHelper::ProduceRawDataResult(const TRequestParams& ARequestParams, QString* AContentType,
                                               QStringList* AProtocol) {
  const QString requestData = ARequestParams.RequestData();
  if (requestData.isEmpty()) return QString();
  TRawDataPublication publication;
  // The name is compared again because any finder can be set: one that matches loosely, for
  // example without regard to case, still does not get its set published under another name.
  if (!FPublicationFinder || !FPublicationFinder(requestData, publication) || publication.Name != requestData)
    throw EVardokError::CreateResFmt(10334, EC_WebService_Config_Error, {requestData});
  // A request with a Style value gets the web style alone; neither the database is opened nor a
  // statement prepared.
  if (!TDataHelperBase::Field(ARequestParams, QStringLiteral("Style")).isEmpty()) {
    if (publication.WebStyle.isEmpty())
      throw EVardokError::CreateResFmt(11184, EC_WebService_Config_Error, {requestData});
    return publication.WebStyle;
  }
  TVClass_Database& db = GetRequestDatabase(ARequestParams);
  // An export goes before a statement, so a publication with both Produce and PrepareStatement
  // does not run its statement. The content type is passed on before the export starts, the
  // protocol only after it has succeeded.
  if (publication.Produce) {
    if (AContentType) *AContentType = publication.ContentType;
    QStringList protocol;
    QString answer = publication.Produce(db, ARequestParams, protocol);
    if (AProtocol) *AProtocol = protocol;
    return answer;
  }
  const QString statement = publication.PrepareStatement ? publication.PrepareStatement(db) : publication.Statement;
  if (statement.isEmpty()) throw EVardokError::CreateResFmt(10335, EC_WebService_Config_Error, {requestData});
  // Checked on the template before expansion, so a placeholder in a condition text that would not
  // be chosen is refused too, while a request value that happens to contain one is not.
  for (const QLatin1String placeholder : {QLatin1String("$PRJID$"), QLatin1String("$LOCID$"), QLatin1String("$INVID$")})
    if (statement.contains(placeholder, Qt::CaseInsensitive))
      throw EVardokError::CreateStr(QStringLiteral("The statement of the publication %1 holds the object placeholder "
                                                   "%2, which a web request does not fill; it is not run.")
                                        .arg(requestData, placeholder),
                                    EC_WebService_Config_Error);
  // The parser keeps a reference to the request, and its BindValues are needed again when the
  // statement runs, so it has to live until the answer is built.
  TSimpleParser parser(ARequestParams, FCurrentCryptKey);
  QString sql;
  if (!VQ_OneReadingStatement(parser.Expand(statement), sql))
    throw EVardokError::CreateStr(
        QStringLiteral("The statement of the publication %1 is not one SELECT statement; it is not run.").arg(requestData),
        EC_WebService_Config_Error);
  // The statement is the publisher's; the read-only transaction keeps a mistaken one from writing.
  TVDOReadOnlyScope readOnly(*db.VDODatabase(), true);
  // CSV is written only when asked for by name; other formats get JSON. Both ways pass BindValues
  // along with the statement, in the order of its placeholders.
  QString answer;
  if (ARequestParams.DataFormat().compare(QLatin1String("CSV"), Qt::CaseInsensitive) == 0)
    answer = TDataHelperBase::BuildCSV(*TDataHelperBase::ReadTable(db, sql, parser.BindValues), ARequestParams);
  else
    answer = TDataHelperBase::DatasetJSON(db, sql, parser.BindValues);
  readOnly.End();
  return answer;
}
