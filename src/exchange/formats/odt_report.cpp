/*
 * Fills an OpenDocument text template with input values, layout images, layout texts and macro
 * results. OpenDocument unpacks the template and loads content.xml and styles.xml into FDocument
 * and FStyles; the later steps search and replace in these two strings, and SaveToFile writes them
 * back and packs the folder. The report method runs the steps in a fixed order, input values
 * first, because these can stand inside other placeholders. Image, text and macro placeholders
 * each leave an entry in the change protocol, and one that fails is marked in the document while
 * the run goes on.
 */
#include "exchange/formats/odt_report.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

#include "core/file_utils.h"
#include "core/messages.h"
#include "core/name_value_lists.h"
#include "core/number_text.h"
#include "core/process_values.h"
#include "core/vardok_error.h"
#include "core/zip/zip_helpers.h"
#include "data/databases/database.h"
#include "data/objects/vardok_object.h"
#include "graphics/document/graphic.h"
#include "graphics/document/portal.h"
#include "graphics/document/portal_request.h"
#include "framework/persistent/tv_property.h"
#include "modules/foundation/input_properties.h"

VARDOK_IMPLEMENT_CLASS(TVCLASS_VardokOpenDocumentText, TV_Vardok, 1044)
VARDOK_IMPLEMENT_CLASS(TVClass_ODTChangeProtocols, TV_Vardok, 1045, {0, "ODTChangeProtocol", "TVClass_ODTChangeProtocol"})
VARDOK_IMPLEMENT_CLASS(TVClass_ODTChangeProtocol, TV_Vardok, 1046,
                       {1, "MakroText", "TV_PropertyString"},
                       {2, "ProtocolText", "TV_PropertyString"},
                       {3, "MakroType", "TV_PropertyByte"},
                       {4, "MessageType", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_PublicationMethodCreateDatabaseReport, TVClass_PublicationMethod, 1271)

namespace {
// The dot does not match a line break under these options, so a placeholder has to stand within
// one line of the XML.
const QRegularExpression::PatternOptions kOptions =
    QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption;
// The lazy match ends at the next "#", so two placeholders in one paragraph are found separately.
const QRegularExpression kTextPattern(QStringLiteral("#Vardok:gettext.*?#"), kOptions);
// Runs on past the closing "#" to the xlink:type of the picture that follows, so the match also
// holds that picture's xlink:href, which names the file to overwrite.
const QRegularExpression kImagePattern(QStringLiteral("#Vardok:getimage.*?xlink:type"), kOptions);
const QRegularExpression kMakroPattern(QStringLiteral("#Vardok:getmakro.*?#"), kOptions);
const QRegularExpression kHrefPattern(QStringLiteral("xlink:href\\s*=\\s*\"([^\"]*)\""), kOptions);

// ReplacePlaceholder refers to both styles by name, so the names here and there must agree.
const QString kErrorStyle = QStringLiteral(
    "<style:style style:name=\"VardokErrorMessage\" style:family=\"text\"><style:text-properties "
    "fo:color=\"#ff3333\" fo:font-weight=\"bold\" style:font-weight-asian=\"bold\" "
    "style:font-weight-complex=\"bold\" /></style:style>");
const QString kSuccessStyle = QStringLiteral(
    "<style:style style:name=\"VardokReplaceSuccess\" style:family=\"text\"><style:text-properties "
    "fo:color=\"#00ff00\" /></style:style>");

// Matches come in document order with repeats kept: images need one match per occurrence, the
// other users pass the list through Distinct.
QStringList Matches(const QRegularExpression& APattern, const QString& AText) {
  QStringList found;
  for (auto it = APattern.globalMatch(AText); it.hasNext();) found << it.next().captured(0);
  return found;
}

// Sorted, duplicates (ignoring case) dropped.
QStringList Distinct(QStringList AList) {
  // Sorting brings equal entries together, so a comparison with the last one kept is enough. It
  // also puts placeholders of the same layout side by side, which ProduceTexts makes use of.
  std::sort(AList.begin(), AList.end(),
            [](const QString& A, const QString& B) { return A.compare(B, Qt::CaseInsensitive) < 0; });
  QStringList result;
  for (const QString& s : AList)
    if (result.isEmpty() || result.last().compare(s, Qt::CaseInsensitive) != 0) result << s;
  return result;
}

// Values go into XML text: markup characters are written as entities.
QString XmlEscaped(const QString& AText) { return AText.toHtmlEscaped(); }

// A word processor writes "&" of a placeholder as "&amp;" (and so on): the parameters
// are read as the user typed them.
QString XmlUnescaped(QString AText) {
  AText.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
  AText.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
  AText.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
  AText.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
  // Comes last: "&amp;lt;" stands for the typed text "&lt;", and replacing the ampersand first
  // would turn it into "<".
  AText.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
  return AText;
}

// The text between the placeholder's first two "#"; empty with fewer than two.
QString InnerName(const QString& APlaceholder, qsizetype* AEnd = nullptr) {
  // For "x#a?b#y" the result is "a?b" and AEnd becomes 5, the index of the second "#". AEnd is
  // left alone on failure, so callers preset it to -1.
  const qsizetype first = APlaceholder.indexOf(u'#');
  const qsizetype second = first < 0 ? -1 : APlaceholder.indexOf(u'#', first + 1);
  if (second < 0) return QString();
  if (AEnd) *AEnd = second;
  return APlaceholder.mid(first + 1, second - first - 1);
}

// The key/value items after the last "?" of the placeholder's name.
QStringList ParameterItems(const QString& APlaceholder) {
  const QString name = InnerName(APlaceholder);
  const qsizetype q = name.lastIndexOf(u'?');
  // Entities are resolved before the split, because the "&" between two items is normally stored
  // as "&amp;". With "LAYOUT=a&amp;ElementName=T1" after the "?", the items are "LAYOUT=a" and
  // "ElementName=T1". Without a "?" there are none.
  const QString params = XmlUnescaped(q < 0 ? QString() : name.mid(q + 1));
  QStringList items;
  for (const QString& item : params.split(u'&'))
    if (!item.trimmed().isEmpty()) items << item.trimmed();
  return items;
}

// Takes the first item with the key, ignoring case, and splits it at its first "=", so the value
// may itself contain one: "LAYOUT = a=b" gives "a=b". A missing key gives an empty text.
QString ItemValue(const QStringList& AItems, const QString& AKey) {
  for (const QString& item : AItems) {
    const qsizetype eq = item.indexOf(u'=');
    if (eq > 0 && item.left(eq).trimmed().compare(AKey, Qt::CaseInsensitive) == 0) return item.mid(eq + 1).trimmed();
  }
  return QString();
}

// Works by prefix, so a numbered key such as "ObjectID2" is found under "ObjectID" as well. The
// items are returned whole, key included.
QStringList ItemsStartingWith(const QStringList& AItems, const QString& APrefix) {
  QStringList found;
  for (const QString& item : AItems)
    if (item.startsWith(APrefix, Qt::CaseInsensitive)) found << item;
  return found;
}

// Whether the path lies inside the folder (both made absolute and clean).
bool InsideFolder(const QString& APath, const QString& AFolder) {
  // The closing slash keeps a neighbour with the same beginning out: "/a/bc/x" is not inside
  // "/a/b". Cleaning resolves ".." before the comparison.
  const QString folder = QDir::cleanPath(QDir(AFolder).absolutePath()) + u'/';
  const QString path = QDir::cleanPath(QFileInfo(APath).absoluteFilePath());
  return path.startsWith(folder);
}

// An unknown extension gets the number used for WMF with AKnown false; ProduceImages then adds a
// warning and still draws the image.
qint32 ImageTypeOf(const QString& AExtension, bool& AKnown) {
  AKnown = true;
  const QString e = AExtension.toUpper();
  if (e == QStringLiteral("JPG")) return 1;
  if (e == QStringLiteral("PNG")) return 11;
  if (e == QStringLiteral("EMF")) return 21;
  if (e == QStringLiteral("WMF")) return 31;
  AKnown = false;
  return 31;
}

QString ReadUtf8(const QString& AFile) {
  QFile f(AFile);
  if (!f.open(QIODevice::ReadOnly)) throw EVardokError::CreateResFmt(3692, {AFile});
  QByteArray bytes = f.readAll();
  // The mark is dropped because SaveToFile writes one of its own; kept, it would become a
  // character in front of the XML.
  if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
  return QString::fromUtf8(bytes);
}

// Replaces every occurrence (ignoring case), or only the first.
void ReplaceIn(QString& AText, const QString& AFind, const QString& AWith, bool AFirstOnly) {
  // An empty search text is found at every position, so the loop would not end.
  if (AFind.isEmpty()) return;
  qsizetype from = 0;
  while (true) {
    const qsizetype at = AText.indexOf(AFind, from, Qt::CaseInsensitive);
    if (at < 0) return;
    AText.replace(at, AFind.size(), AWith);
    if (AFirstOnly) return;
    // The search goes on behind the inserted text, so a value that contains the placeholder is not
    // replaced again without end.
    from = at + AWith.size();
  }
}
}  // namespace

// ---- Protocol ---------------------------------------------------------------------------

void TVClass_ODTChangeProtocol::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyByte>(3);
  InitProperty<TV_PropertyByte>(4);
}

// Sorts entries by message type, not by the placeholder or the order of adding.
TVardokVariant TVClass_ODTChangeProtocol::GetSortValue() const { return TVardokVariant(qint32(MessageType())); }

void TVClass_ODTChangeProtocols::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_ODTChangeProtocol::StaticClass());
}

void TVClass_ODTChangeProtocols::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_ODTChangeProtocol::StaticClass();
  CollectionOptions.MinItemCount = 0;
}

QString TVClass_ODTChangeProtocols::GetUserClassName() const { return GetMsgText(6634); }

TVClass_ODTChangeProtocol* TVClass_ODTChangeProtocols::Item(qint32 Index) const {
  return dynamic_cast<TVClass_ODTChangeProtocol*>(CollectionItemClass(Index));
}

void TVClass_ODTChangeProtocols::Add(TODTMakroType AType, TODTMessageType AMessage, const QString& AMakro,
                                     const QString& AText) {
  auto* entry = AddClassToCollection<TVClass_ODTChangeProtocol>();
  entry->SetMakroType(AType);
  entry->SetMessageType(AMessage);
  entry->SetMakroText(AMakro);
  entry->SetProtocolText(AText);
}

// ---- Template filler --------------------------------------------------------------------

void TVCLASS_VardokOpenDocumentText::CreateRuntimeData() {
  // Both lists live as long as the object; opening, resetting and closing a document just change
  // their contents.
  inherited::CreateRuntimeData();
  FInputPropertiesValues = TVClass_InputPropertiesValues::CreateRoot();
  FODTChangeProtocols = TVClass_ODTChangeProtocols::CreateRoot();
}

void TVCLASS_VardokOpenDocumentText::FreeRuntimeData() {
  // Must come first: it deletes the temporary folder and empties the two lists released next.
  CloseDocument();
  FODTChangeProtocols.reset();
  FInputPropertiesValues.reset();
  inherited::FreeRuntimeData();
}

QString TVCLASS_VardokOpenDocumentText::TemplateFolder() const {
  // Layout names in placeholders are relative to this folder, so it is meaningful just while a
  // template is open.
  return IncludeTrailingPathDelimiter(QFileInfo(FFileName).absolutePath());
}

void TVCLASS_VardokOpenDocumentText::OpenDocument(const QString& AFileName, const QString& AExtractFolder) {
  if (!FFileName.isEmpty()) CloseDocument();
  if (!QFileInfo(AFileName).isFile()) throw EVardokError::CreateResFmt(3692, {AFileName});
  if (!AExtractFolder.isEmpty()) {
    // A folder named by the caller is kept on closing; one made here is deleted by CloseDocument.
    FExtractFolder = IncludeTrailingPathDelimiter(AExtractFolder);
    FIsTempFolder = false;
  } else {
    // The temporary file serves to obtain an unused name. It is removed and its base name becomes
    // a folder: "ab1.tmp" gives "ab1".
    const QString temp = GetTempFileNameChecked();
    QFile::remove(temp);
    FExtractFolder = IncludeTrailingPathDelimiter(GetTempFolder() + QFileInfo(temp).completeBaseName());
    FIsTempFolder = true;
  }
  try {
    if (!QDir().mkpath(FExtractFolder)) throw EVardokError::CreateResFmt(3692, {FExtractFolder});
    // Entries that would land outside the folder are refused by the unpacking.
    ZipExtractAllFromFile(AFileName, FExtractFolder, 0);
    FDocument = ReadUtf8(FExtractFolder + QStringLiteral("content.xml"));
    FStyles = QFileInfo(FExtractFolder + QStringLiteral("styles.xml")).isFile()
                  ? ReadUtf8(FExtractFolder + QStringLiteral("styles.xml"))
                  : QString();
  } catch (...) {
    // A failed opening removes its own folder and clears the folder state. FFileName is set after
    // this block, so the object does not count as open.
    if (FIsTempFolder) QDir(FExtractFolder).removeRecursively();
    FExtractFolder.clear();
    FIsTempFolder = false;
    throw;
  }
  // ResetDocument returns to these copies, so a template can be filled again without unpacking it.
  FDocumentSave = FDocument;
  FStylesSave = FStyles;
  FFileName = AFileName;
  CollectInputs();
}

void TVCLASS_VardokOpenDocumentText::CollectInputs() {
  // Values entered for an earlier document go; the new list is built from the texts just loaded.
  FInputPropertiesValues->FreeAll();
  const struct {
    const char* Pattern;
    TInputPropertyType Type;
  } kinds[] = {{"NumParam\\?.*?\\|", iptp_numeric}, {"DateParam\\?.*?\\|", iptp_date}, {"TextParam\\?.*?\\|", iptp_text}};
  for (const auto& kind : kinds) {
    const QRegularExpression pattern(QString::fromLatin1(kind.Pattern), kOptions);
    // Content and styles are searched together, so a parameter used in several places, even in
    // different case, is asked for once.
    for (const QString& match : Distinct(Matches(pattern, FDocument) + Matches(pattern, FStyles))) {
      auto* value = FInputPropertiesValues->AddClassToCollection<TVClass_InputPropertyValue>();
      TVClass_InputProperty* definition = value->PropertyDefinitions();
      definition->SetPropertyType(kind.Type);
      if (kind.Type == iptp_text) definition->GetStringDefinitions()->SetPropertyType(tipt_Simple);
      // The whole match, still in its XML form, is the macro name, because ProducePropertiesValues
      // searches the documents for exactly this text.
      definition->SetMacroName(match);
      const qsizetype q = match.indexOf(u'?');
      // Keeps what stands between the "?" and the closing "|": "NumParam?Depth|" has 15 characters
      // with the "?" at 8, so five are taken from index 9, "Depth".
      definition->SetDescription(XmlUnescaped(match.mid(q + 1, match.size() - q - 2)));
      value->ShowVariations = false;
      value->ShowUseInAnalysisName = false;
    }
  }
}

// Inserts the two marking styles before the first style of the content. Every call inserts them
// again, so it belongs once to each opened or reset document. Without such a style element nothing
// is inserted.
void TVCLASS_VardokOpenDocumentText::PrepareDocument() {
  const qsizetype at = FDocument.indexOf(QStringLiteral("<style:style style"));
  if (at < 0) return;
  FDocument.insert(at, kErrorStyle + kSuccessStyle);
}

// A template without parameters counts as filled.
bool TVCLASS_VardokOpenDocumentText::PropertiesValuesFilled() const {
  for (qint32 i = 0; i < FInputPropertiesValues->Count(); ++i)
    if (FInputPropertiesValues->Item(i)->InputValue().isEmpty()) return false;
  return true;
}

void TVCLASS_VardokOpenDocumentText::ProducePropertiesValues() {
  for (qint32 i = 0; i < FInputPropertiesValues->Count(); ++i) {
    const TVClass_InputPropertyValue* value = FInputPropertiesValues->Item(i);
    const QString name = value->PropertyDefinitions()->MacroName();
    // The value goes into XML and is escaped here; if it lands inside a placeholder,
    // ParameterItems resolves the entities again.
    const QString result = XmlEscaped(value->GetResultValue());
    ReplaceIn(FDocument, name, result, false);
    ReplaceIn(FStyles, name, result, false);
  }
}

// Has three outcomes. When replacing, the value takes the place of the whole placeholder. With an
// error E, "#a#" becomes a red "#a#E". Otherwise "#a#" stays in green and the value follows it.
// AValue must already be escaped.
void TVCLASS_VardokOpenDocumentText::ReplacePlaceholder(const QString& APlaceholder, const QString& AValue,
                                                        bool AReplace, bool AError, bool AFirstOnly) {
  QString with;
  if (AReplace && !AError) {
    with = AValue;
  } else {
    qsizetype end = -1;
    const QString name = InnerName(APlaceholder, &end);
    // Without two "#" there is nothing to mark, and the documents stay unchanged.
    if (end < 0) return;
    const qsizetype first = APlaceholder.indexOf(u'#');
    const QString head = APlaceholder.left(first);
    const QString rest = APlaceholder.mid(end + 1);
    const QString style = AError ? QStringLiteral("VardokErrorMessage") : QStringLiteral("VardokReplaceSuccess");
    // For an image, the rest reaches into the tag of the picture frame. That is why ProduceImages
    // passes an empty value on success: text placed after the rest would end up inside that tag.
    with = head + QStringLiteral("<text:span text:style-name=\"") + style + QStringLiteral("\">#") + name +
           u'#' + (AError ? AValue : QString()) + QStringLiteral("</text:span>") + rest + (AError ? QString() : AValue);
  }
  for (QString* text : {&FDocument, &FStyles}) {
    // The content is searched before the styles, in the order ProduceImages collected its matches.
    // One occurrence is handled per call, so identical image placeholders are worked off one by
    // one.
    if (AFirstOnly && text->indexOf(APlaceholder, 0, Qt::CaseInsensitive) >= 0) {
      ReplaceIn(*text, APlaceholder, with, true);
      return;
    }
    ReplaceIn(*text, APlaceholder, with, false);
  }
}

// Turns a placeholder's items into the sectioned text that TPortalRequest reads. Object, query and
// QLConfig items get their own sections, left out when empty; LAYOUT is completed with the
// template folder. ElementName items are not included, so texts from one layout share the same
// request.
QString TVCLASS_VardokOpenDocumentText::RequestText(const QString& AParams, const QString& AImageType) const {
  const QStringList items = ParameterItems(AParams);
  QStringList lines;
  auto section = [&](const QString& AName, const QStringList& AItems) {
    if (AItems.isEmpty()) return;
    lines << u'[' + AName + u']';
    lines << AItems;
    lines << QString();
  };
  section(QStringLiteral("Objects"), ItemsStartingWith(items, QStringLiteral("ObjectID")));
  section(QStringLiteral("QueryParams"), ItemsStartingWith(items, QStringLiteral("Query")));
  section(QStringLiteral("QLConfigs"), ItemsStartingWith(items, QStringLiteral("QLConfig")));
  lines << QStringLiteral("[Params]") << QStringLiteral("EXECUTE=ProducePortalImage")
        << QStringLiteral("LAYOUT=") + TemplateFolder() + ItemValue(items, QStringLiteral("LAYOUT"));
  if (!AImageType.isEmpty()) lines << QString() << QStringLiteral("[Image]") << QStringLiteral("ImageType=") + AImageType << QString();
  return lines.join(QStringLiteral("\r\n"));
}

void TVCLASS_VardokOpenDocumentText::ProduceLayouts(TVClass_Database* ADatabase, bool AReplace) {
  // Kept in a member because ProduceImages takes no such parameter.
  FReplace = AReplace;
  ProduceImages(ADatabase);
  if (GlobalAbortFlag) return;
  ProduceTexts(ADatabase, AReplace);
}

namespace {
// The layout named by the request, prepared over the open database; the layout must lie
// inside the template's folder.
void PrepareLayout(TVClass_Graphic& AGraphic, const QString& ARequest, const QString& ATemplateFolder,
                   TVClass_Database* ADatabase) {
  TPortalRequest request = TPortalRequest::FromText(ARequest);
  if (!InsideFolder(request.Layout, ATemplateFolder))
    throw EVardokError::CreateResFmt(3692, {request.Layout});
  // The layout is given the database that is already open.
  request.Data.OpenDatabase = ADatabase;
  if (ADatabase) request.Data.DataBase = ADatabase->DatabaseName();
  AGraphic.PORTAL_PrepareLayout(request, true, false);
  // Raised as an error so that the callers' handlers mark the placeholder first and then leave
  // their loops.
  if (GlobalAbortFlag) throw EVardokError::CreateRes(7812);
}

QString ErrorText(const std::exception& AError) {
  if (const auto* e = dynamic_cast<const EVardokError*>(&AError)) return e->Message();
  return QString::fromUtf8(AError.what());
}
}  // namespace

void TVCLASS_VardokOpenDocumentText::ProduceImages(TVClass_Database* ADatabase) {
  // Repeats are kept, since each occurrence has its own picture and file.
  const QStringList matches = Matches(kImagePattern, FDocument) + Matches(kImagePattern, FStyles);
  for (const QString& match : matches) {
    const QString params = InnerName(match);
    try {
      QString href;
      // The loop ends with the last href of the match, the one nearest to the picture's
      // xlink:type.
      for (auto it = kHrefPattern.globalMatch(match); it.hasNext();) href = it.next().captured(1);
      const QString imageFile = QDir::cleanPath(FExtractFolder + XmlUnescaped(href));
      // An empty href would name the folder itself, and one with ".." could lead out of it; both
      // are treated as an error of this placeholder.
      if (href.isEmpty() || !InsideFolder(imageFile, FExtractFolder))
        throw EVardokError::CreateResFmt(3692, {href});
      bool known = true;
      const QString extension = QFileInfo(imageFile).suffix();
      // The file keeps its name so that the reference in the document stays valid, hence its
      // extension decides the image format.
      const qint32 type = ImageTypeOf(extension, known);
      if (!known)
        FODTChangeProtocols->Add(odtmt_ImageFormat, odtmet_warning, params, GetMsgTextFmt(8391, {extension}));
      const QString request = RequestText(match, QString::number(type));
      auto graphic = TVClass_Graphic::CreateRoot();
      PrepareLayout(*graphic, request, TemplateFolder(), ADatabase);
      TPortalRequest imageRequest = TPortalRequest::FromText(request);
      const QByteArray bytes = graphic->PORTAL_ProduceImage(imageRequest).Data;
      QFile out(imageFile);
      // A short write counts as an error too, for example on a full disk.
      if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
        throw EVardokError::CreateResFmt(3692, {imageFile});
      out.close();
      if (FReplace) {
        // The placeholder's text goes; the picture frame after it stays.
        qsizetype end = -1;
        InnerName(match, &end);
        const QString rest = match.mid(end + 1);
        for (QString* text : {&FDocument, &FStyles})
          if (text->indexOf(match, 0, Qt::CaseInsensitive) >= 0) {
            ReplaceIn(*text, match, rest, true);
            break;
          }
      } else {
        ReplacePlaceholder(match, QString(), false, false, true);
      }
      FODTChangeProtocols->Add(odtmt_ProduceImage, odtmet_success, params, GetMsgText(1043));
    } catch (const std::exception& e) {
      const QString reason = ErrorText(e);
      FODTChangeProtocols->Add(odtmt_ProduceImage, odtmet_error, match, reason);
      ReplacePlaceholder(match, XmlEscaped(reason), false, true, true);
      // An abort ends the loop after the current placeholder is marked; other errors move on to
      // the next image.
      if (GlobalAbortFlag) return;
    }
  }
}

void TVCLASS_VardokOpenDocumentText::ProduceTexts(TVClass_Database* ADatabase, bool AReplace) {
  const QStringList matches = Distinct(Matches(kTextPattern, FDocument) + Matches(kTextPattern, FStyles));
  std::unique_ptr<TVClass_Graphic> graphic;
  QString prepared;
  const QString separator = LocaleListSeparator();
  for (const QString& match : matches) {
    try {
      const QString request = RequestText(match, QString());
      // A graphic is prepared anew just when the request changes. Two placeholders that differ in
      // ElementName alone have the same request and follow each other in the sorted list, so they
      // share one.
      if (!graphic || request.compare(prepared, Qt::CaseInsensitive) != 0) {
        graphic = TVClass_Graphic::CreateRoot();
        prepared = request;
        PrepareLayout(*graphic, request, TemplateFolder(), ADatabase);
      }
      const QStringList items = ParameterItems(match);
      const QStringList names = ItemsStartingWith(items, QStringLiteral("ElementName"));
      QString text;
      // The element names are added at the end and so fall into the [Params] section, the last one
      // in a text request.
      if (graphic->PORTAL_ProduceText(request + QStringLiteral("\r\n") + names.join(QStringLiteral("\r\n")), text)) {
        // Of a list, the first entry is kept: with ";" as the separator, "12;13" gives "12".
        if (!separator.isEmpty() && text.contains(separator)) text = text.left(text.indexOf(separator));
        // The list holds each text once, so all its occurrences are replaced here.
        ReplacePlaceholder(match, XmlEscaped(text), AReplace, false, false);
        FODTChangeProtocols->Add(odtmt_ProduceText, odtmet_success, match, GetMsgText(1043));
      } else {
        const QString reason =
            GetMsgTextFmt(8602, {ItemValue(items, QStringLiteral("ElementName")), ItemValue(items, QStringLiteral("LAYOUT"))});
        FODTChangeProtocols->Add(odtmt_ProduceText, odtmet_error, match, reason);
        ReplacePlaceholder(match, XmlEscaped(reason), false, true, false);
      }
    } catch (const std::exception& e) {
      const QString reason = ErrorText(e);
      FODTChangeProtocols->Add(odtmt_ProduceText, odtmet_error, match, reason);
      ReplacePlaceholder(match, XmlEscaped(reason), false, true, false);
      if (GlobalAbortFlag) return;
    }
  }
}

void TVCLASS_VardokOpenDocumentText::ProduceMakros(bool AReplace) {
  const QStringList matches = Distinct(Matches(kMakroPattern, FDocument) + Matches(kMakroPattern, FStyles));
  if (matches.isEmpty()) return;
  // Created once for all macros, and not at all when there are none.
  std::unique_ptr<TVClass_VardokObject> system = TVClass_VardokObject::TranslateSysVars_Create();
  for (const QString& match : matches) {
    const qsizetype last = match.lastIndexOf(u'$');
    // Takes the text from the last but one "$" to the last, both included: "#Vardok:getmakro?$A$#"
    // gives "$A$". A "$" at index 0 is ruled out first, since a start index of -1 would make the
    // search begin at the end again.
    const qsizetype before = last <= 0 ? -1 : match.lastIndexOf(u'$', last - 1);
    const QString macro = before < 0 ? QString() : match.mid(before, last - before + 1);
    const QString result = macro.isEmpty() ? QString() : system->RUNTIME_CalcSimpleMacros(macro);
    // A macro returned unchanged was not resolved. An error result carries "%CERR" from its second
    // character on, so the first is skipped in the test.
    if (!macro.isEmpty() && result != macro && !result.mid(1).startsWith(QStringLiteral("%CERR"))) {
      ReplacePlaceholder(match, XmlEscaped(result), AReplace, false, false);
      FODTChangeProtocols->Add(odtmt_ProduceMakro, odtmet_success, match, GetMsgText(1043));
    } else {
      FODTChangeProtocols->Add(odtmt_ProduceMakro, odtmet_error, match, GetMsgTextFmt(8601, {macro}));
      ReplacePlaceholder(match, QString(), false, true, false);
    }
  }
}

// Does nothing when no document is open. The document stays open afterwards and can be saved
// again; an empty name writes over the template itself.
void TVCLASS_VardokOpenDocumentText::SaveToFile(const QString& AFileName) {
  if (FExtractFolder.isEmpty()) return;
  // Written as line lists: UTF-8 with a byte-order mark.
  StrSaveToFileUTF8(FExtractFolder + QStringLiteral("content.xml"), FDocument);
  // A template without styles.xml does not get an empty one.
  if (!FStyles.isEmpty() || QFileInfo(FExtractFolder + QStringLiteral("styles.xml")).isFile())
    StrSaveToFileUTF8(FExtractFolder + QStringLiteral("styles.xml"), FStyles);
  ZipOpenDocumentFolder(FExtractFolder, AFileName.isEmpty() ? FFileName : AFileName);
}

// Brings back the texts as loaded and empties the protocol. Input values stay, and so do image
// files already written into the extracted folder.
void TVCLASS_VardokOpenDocumentText::ResetDocument() {
  FDocument = FDocumentSave;
  FStyles = FStylesSave;
  FODTChangeProtocols->FreeAll();
}

void TVCLASS_VardokOpenDocumentText::CloseDocument() {
  if (FIsTempFolder && !FExtractFolder.isEmpty()) QDir(FExtractFolder).removeRecursively();
  FExtractFolder.clear();
  FIsTempFolder = false;
  FFileName.clear();
  FDocument.clear();
  FDocumentSave.clear();
  FStyles.clear();
  FStylesSave.clear();
  // The lists are tested for null, unlike elsewhere, because FreeRuntimeData also closes the
  // document.
  if (FODTChangeProtocols) FODTChangeProtocols->FreeAll();
  if (FInputPropertiesValues) FInputPropertiesValues->FreeAll();
}

// ---- Report method ----------------------------------------------------------------------

void TVClass_PublicationMethodCreateDatabaseReport::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FileName.clear();
  FileNameTarget.clear();
  DoReplace = false;
  FVardokODT = TVCLASS_VardokOpenDocumentText::CreateRoot();
}

void TVClass_PublicationMethodCreateDatabaseReport::FreeRuntimeData() {
  FVardokODT.reset();
  inherited::FreeRuntimeData();
}

QString TVClass_PublicationMethodCreateDatabaseReport::GetUserClassName() const { return GetMsgText(8386); }

void TVClass_PublicationMethodCreateDatabaseReport::Execute() {
  // A missing input value ends the run before the document is touched. The template must have been
  // opened in FVardokODT before, and the result stays there until it is saved.
  if (!FVardokODT->PropertiesValuesFilled()) return;
  FVardokODT->PrepareDocument();
  // Goes before layouts and macros: an input parameter inside a placeholder brings its own "?",
  // and ParameterItems would take the last one as the start of the items.
  FVardokODT->ProducePropertiesValues();
  FVardokODT->ProduceLayouts(Database, DoReplace);
  FVardokODT->ProduceMakros(DoReplace);
}
