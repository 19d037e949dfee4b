// Layer description texts: the XML form of a layer, its transformation by the
// configuration's style sheet, the default full-text macro, and the layer table
// that exposes a ground description to layer queries.

#include <QDomDocument>
#include <QFileInfo>

#include "framework/config/main_ini.h"
#include "framework/config/vardok_config.h"
#include "core/file_utils.h"
#include "core/messages.h"
#include "core/vardok_error.h"
#include "model/dictionaries/dictionary.h"
#include "framework/persistent/node_tree.h"
#include "framework/persistent/version_history.h"
#include "model/grounddescriptions/ugl_helpers.h"
#include "model/grounddescriptions/sep3_tree.h"
#include "model/grounddescriptions/ugl_conf.h"
#include "model/grounddescriptions/ugl_ground_description.h"
#include "model/grounddescriptions/ugl_object_intf.h"
#include "model/grounddescriptions/xslt_transform.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/record_conditions.h"
#include "model/tables/table.h"
#include "model/tables/table_structure.h"


using ugl::Enclosing;
using ugl::ItemAs;
// Optional hook that classifies a layer table. While it is empty, CalculateAGSLegend reports the
// result for kind 1.
TUGLClassifyLayerTable FOnUGLClassifyLayerTable;

namespace {

QDomElement AddElement(QDomNode AParent, const QString& AName) {
  // The parent may be the document itself, which is how the root element is created. QDom nodes
  // are handles to shared data, so appending to the by-value parameter changes the caller's tree.
  QDomDocument doc = AParent.isDocument() ? AParent.toDocument() : AParent.ownerDocument();
  QDomElement e = doc.createElement(AName);
  AParent.appendChild(e);
  return e;
}

// Endings of adjectives after the first noun, by grammar type, in translation
// types 8 and 22 (replacing the last one or two characters).
QString GrammarEnding(quint8 ATranslateTRC, quint8 AType) {
  static const char16_t* const type8[5] = {u"o", u"o", u"a", u"\u043E", u"o"};
  static const char16_t* const type22[5] = {u"ый", u"ый", u"ая", u"ое", u"ые"};
  // Guards the array accesses below; a type above 4 has no ending.
  if (AType > 4) return QString();
  if (ATranslateTRC == 8) return QString::fromUtf16(type8[AType]);
  // A prepared ending takes precedence over the built-in one of the same type, and an empty one
  // leaves the built-in ending in force.
  const QString prepared = RussianGrammatikEndings[AType];
  return prepared.isEmpty() ? QString::fromUtf16(type22[AType]) : prepared;
}

QString RussianBaseEnding() {
  const QString m = GetMsgText(9234);
  // A message that is empty or begins with "<" is not taken as an ending, and the built-in one is
  // used.
  return m.isEmpty() || m.startsWith(u'<') ? QStringLiteral("ий") : m;
}

// Turns the SEP3 tree of one property value into nested XML elements and adjusts adjective endings
// on the way. It holds references to the tree and the dictionary, so both must outlive it. Result
// stays 0 unless a code with a definition is met in translation type 8 or 22.
struct TPropertyWriter {
  TVardokTreeSEP3& Tree;
  const TVClass_Dictionary& Dic;
  quint8 TRC;
  quint8 Current;      // the current grammar type (this property's copy)
  quint8 Result = 0;   // the grammar type of the first inflecting code found
  bool ResultSet = false;

  // Looks only at the direct children of the node, not deeper; a node without children has no
  // separator.
  bool HasSeparatorBefore(const TVClass_VardokTreeNode* ANode, qint32 AState) const {
    const qint32 n = ANode->Items() ? ANode->Items()->NodeCount() : 0;
    for (qint32 i = 0; i < n; ++i)
      if (ANode->Items()->Node(i)->StateIndex == AState) return true;
    return false;
  }

  // Walks depth first, so the elements appear in the order of the tree. Root and enumeration nodes
  // get no element: their children attach to the element above.
  void Write(TVClass_VardokTreeNode* ANode, QDomNode AParent) {
    const QString text = ANode->Text();
    QDomNode childParent = AParent;
    if (text != QString(sep3::Root) && text != QString(sep3::Enumeration)) {
      TSEP3_NodeCodeInfo info;
      QDomElement e;
      if (Tree.GetNodeCodeInfo(ANode, TRC, Klartext, info)) {
        e = AddElement(AParent, QStringLiteral("CONTENT"));
        if (info.TypOK) {
          // Only the first type name is written. The attribute says UNKNOWN when the list is empty
          // and is absent when the type was not resolved.
          QStringList types;
          Dic.TYPES_GetTypeList(info.DictCode->CodeTypes()->Types(), types, false);
          e.setAttribute(QStringLiteral("Type"), types.isEmpty() ? QStringLiteral("UNKNOWN") : types.first());
        }
        e.setAttribute(QStringLiteral("Code"), info.TheCode);
        QString value = info.Klar;
        // Null for a code that was not found. Such a code keeps its text without inflection and
        // gets neither Normtext nor Quantity.
        const TVClass_DictionaryCodeDef* def = info.CodeFound ? info.DictCode->CodeDefs()->FindCodeDef(TRC) : nullptr;
        if (def && (TRC == 8 || TRC == 22)) {
          const quint8 own = def->Grammar()->GrammarType();
          // The first code with a definition fixes the type reported to the caller. It becomes the
          // governing type here only if none was passed in, so a type taken over from an earlier
          // property wins over the property's own.
          if (!ResultSet) {
            Result = own;
            ResultSet = true;
            if (Current == 0) Current = own;
          }
          // A word already in the governing type keeps its form. In translation type 8 with
          // governing type 2, "sabbioso" of type 0 loses one character and gains "a", giving
          // "sabbiosa". In type 22 two characters are replaced, so with the built-in endings and
          // type 3 "песчаный" becomes "песчаное".
          if (def->Grammar()->UseGrammar() && Current != 0 && Current != own) {
            value.chop(TRC == 8 ? 1 : 2);
            value += GrammarEnding(TRC, Current);
          }
        }
        e.setAttribute(QStringLiteral("Value"), value);
        if (def) {
          e.setAttribute(QStringLiteral("Normtext"), def->Norm());
          e.setAttribute(QStringLiteral("Quantity"), info.Zahl);
        }
      } else if (text == QString(sep3::Transition)) {
        e = AddElement(AParent, QStringLiteral("TRANSITION"));
        QString code = QStringLiteral("-");
        QString word = Dic.PARAMS_GetMinusTranslation(TRC, true);
        // Minus is the default for a transition. State index 3 among the children makes it plus
        // and 5 makes it slash; plus is tested first and wins if both occur.
        if (HasSeparatorBefore(ANode, 3)) {
          code = QStringLiteral("+");
          word = Dic.PARAMS_GetPlusTranslation(TRC, true);
        } else if (HasSeparatorBefore(ANode, 5)) {
          code = QStringLiteral("/");
          word = Dic.PARAMS_GetSlashTranslation(TRC, true);
        }
        // Only the plus and slash words are inflected, and only for types 2 to 4; with type 3 and
        // the built-in texts, "ий" in the word becomes "ое". Other types keep the base form.
        if (TRC == 22 && code != u"-" && Current >= 2 && Current <= 4)
          word.replace(RussianBaseEnding(), GrammarEnding(TRC, Current));
        e.setAttribute(QStringLiteral("Code"), code);
        e.setAttribute(QStringLiteral("Value"), word);
      } else {
        // A node of another kind still gets an element, so its children stay grouped beneath it
        // instead of moving up a level.
        e = AddElement(AParent, text == QString(sep3::AttributeGroup) ? QStringLiteral("ATTRIBUTES")
                                                                       : QStringLiteral("UNKNOWN"));
      }
      childParent = e;
    }
    const qint32 n = ANode->Items() ? ANode->Items()->NodeCount() : 0;
    for (qint32 i = 0; i < n; ++i) Write(ANode->Items()->Node(i), childParent);
  }
};

void AddDepths(QDomElement& E, const TVClass_UGL_Borehole& B, const TVClass_UGL_Layer& L, quint8 ATRC) {
  if (const TVClass_UGL_Sample* sample = L.Sample()) {
    // For a layer within a sample, From and To give its position in the borehole in the depth
    // unit, while the Offset attributes give its position within the sample in the sample length
    // unit. A style sheet can therefore use either.
    E.setAttribute(QStringLiteral("From"), B.DepthValueToXML(L.TopSampleLayer(), false));
    E.setAttribute(QStringLiteral("To"), B.DepthValueToXML(L.BottomSampleLayer(), false));
    E.setAttribute(QStringLiteral("Unit"), B.UnitSystemSymbol(false, ATRC));
    E.setAttribute(QStringLiteral("Offset_From"), B.DepthValueToXML(L.Top(), true));
    E.setAttribute(QStringLiteral("Offset_To"), B.DepthValueToXML(L.Bottom(), true));
    E.setAttribute(QStringLiteral("Offset_Unit"), B.UnitSystemSymbol(true, ATRC));
    (void)sample;
    return;
  }
  E.setAttribute(QStringLiteral("From"), B.DepthValueToXML(L.Top(), false));
  E.setAttribute(QStringLiteral("To"), B.DepthValueToXML(L.Bottom(), false));
  E.setAttribute(QStringLiteral("Unit"), B.UnitSystemSymbol(false, ATRC));
}

}  // namespace

// ---- XML form --------------------------------------------------------------------------------------

quint8 TVClass_UGL_Property::UGLXML(QDomNode AParent, quint8 ATranslateTRC, quint8 ACurrentGrammatikType) {
  // Returns the grammar type of the first inflecting code, which TVClass_UGL_GroundType::UGLXML
  // passes on to the following properties; 0 means there is none.
  const TVClass_UGL_Conf_Property* conf = UGL_Conf_Property();
  if (!conf) return 0;
  QDomElement e = AddElement(AParent, QStringLiteral("PROPERTY"));
  e.setAttribute(QStringLiteral("ID"), conf->PropertyID());
  e.setAttribute(QStringLiteral("Name"),
                 conf->Name_LocalizeStrings() ? conf->Name_LocalizeStrings()->GetString(gstr_english) : QString());
  // An empty property still leaves its PROPERTY element with ID and Name, but without CONTENT.
  if (PropValue().isEmpty()) return 0;
  const TVClass_Dictionary* dic = VardokDictionaryRegistration && !conf->Dictionary().isEmpty()
                                      ? VardokDictionaryRegistration->GetDictionaryByDescriptor(conf->Dictionary())
                                      : nullptr;
  // Without a dictionary the value cannot be split into codes, so it goes out unchanged as a
  // single CONTENT with an empty Code.
  if (!dic) {
    QDomElement c = AddElement(e, QStringLiteral("CONTENT"));
    c.setAttribute(QStringLiteral("Type"), QStringLiteral("Property"));
    c.setAttribute(QStringLiteral("Code"), QString());
    c.setAttribute(QStringLiteral("Value"), PropValue());
    return 0;
  }
  auto tree = TVardokTreeSEP3::CreateRoot();
  tree->CreateTree(dic->Descriptor(), PropValue(), 0, 0, false);
  tree->GenerateDelimiterInfo();
  // Translation type 0 stands for the default standard of the dictionary.
  const quint8 trc = ATranslateTRC ? ATranslateTRC : quint8(dic->Description()->DefaultStandard());
  TPropertyWriter writer{*tree, *dic, trc, ACurrentGrammatikType};
  if (TVClass_VardokTreeNode* first = tree->FirstNode()) writer.Write(first, e);
  return writer.Result;
}

void TVClass_UGL_GroundType::UGLXML(QDomNode AParent, quint8 ATranslateTRC) {
  const TVClass_UGL_Conf_GroundType* conf = UGL_Conf_GroundType();
  if (!conf) return;
  QDomElement e = AddElement(AParent, QStringLiteral("GROUNDTYPE"));
  e.setAttribute(QStringLiteral("ID"), conf->GUID());
  e.setAttribute(QStringLiteral("Code"), conf->Code());
  e.setAttribute(QStringLiteral("Name"), conf->Name());
  auto* sub = Enclosing<TVClass_UGL_SubLayer>(this);
  auto* layer = sub ? sub->MainLayer() : Enclosing<TVClass_UGL_Layer>(this);
  quint8 current = 0;
  const TVClass_UGL_Conf_PropertyLinks* links = conf->UGL_Conf_PropertyLinks();
  // The order of the links in the configuration decides the order of the PROPERTY elements, not
  // the order in which the properties are stored. It also decides which property governs the
  // grammar, namely the first link.
  for (qint32 i = 0; i < links->Count(); ++i) {
    TVClass_UGL_Property* p = UGL_Properties()->FindProperty(links->Item(i)->PropertyID());
    if (!p) continue;
    const quint8 result = p->UGLXML(e, ATranslateTRC, current);
    // The first linked property sets the grammar type for the rest. A main layer remembers it in
    // LastFoundedGrammatik, and a sublayer whose own first property yields 0 borrows it: if the
    // main layer left 2, the sublayer's later adjectives are inflected for type 2. If the first
    // linked property is not present, this step is skipped and the type stays 0.
    if (i == 0) {
      current = result;
      if (!sub && layer) layer->LastFoundedGrammatik = result;
      if (sub && current == 0 && layer) current = layer->LastFoundedGrammatik;
    }
  }
}

void TVClass_UGL_Description::UGLXML(QDomNode AParent, quint8 ATranslateTRC) {
  // The element is written for each description, interbedded or not, since it also carries the
  // GROUNDTYPE elements. Value stays empty without a registration or enclosing layer data.
  QDomElement e = AddElement(AParent, QStringLiteral("INTERBEDDING"));
  e.setAttribute(QStringLiteral("Code"), InterbeddedCode());
  const auto* layerData = Enclosing<TVClass_UGL_LayerData>(this);
  const QString value = VardokDictionaryRegistration && layerData
                            ? VardokDictionaryRegistration->TRANSLATE_Content(
                                  InterbeddedCode(), layerData->InterbeddedDictionaryName(), ATranslateTRC, Klartext, 0)
                            : QString();
  e.setAttribute(QStringLiteral("Value"), value);
  TVClass_UGL_GroundTypes* types = UGL_GroundTypes();
  for (qint32 i = 0; i < types->Count(); ++i)
    if (TVClass_UGL_GroundType* g = types->Item(i)) g->UGLXML(e, ATranslateTRC);
}

void TVClass_UGL_Layer::UGLXML(QDomNode AParent, quint8 ATranslateTRC) {
  QDomElement e = AddElement(AParent, QStringLiteral("MAINLAYER"));
  const TVClass_UGL_Borehole* b = Borehole();
  // Without a borehole there are no units to format depths with, so the element stays empty.
  if (!b) return;
  AddDepths(e, *b, *this, ATranslateTRC);
  // Must come before the sublayers, because it sets the LastFoundedGrammatik that they may fall
  // back on.
  UGL_Description()->UGLXML(e, ATranslateTRC);
  TVClass_UGL_SubLayers* subs = UGL_SubLayers();
  for (qint32 i = 0; i < subs->Count(); ++i)
    if (TVClass_UGL_SubLayer* sub = subs->Item(i)) sub->UGLXML(e, ATranslateTRC);
}

void TVClass_UGL_SubLayer::UGLXML(QDomNode AParent, quint8 ATranslateTRC) {
  QDomElement e = AddElement(AParent, QStringLiteral("SUBLAYER"));
  const TVClass_UGL_Borehole* b = Borehole();
  if (!b) return;
  const QString unit = b->UnitSystemSymbol(false, ATranslateTRC);
  // A sublayer at a single depth gets At; otherwise From and To appear only where the limit is
  // defined. Unit is written only together with at least one depth.
  if (AtDefined()) {
    e.setAttribute(QStringLiteral("At"), b->DepthValueToXML(Top(), false));
    e.setAttribute(QStringLiteral("Unit"), unit);
  } else {
    if (TopDefined()) e.setAttribute(QStringLiteral("From"), b->DepthValueToXML(Top(), false));
    if (BottomDefined()) e.setAttribute(QStringLiteral("To"), b->DepthValueToXML(Bottom(), false));
    if (TopDefined() || BottomDefined()) e.setAttribute(QStringLiteral("Unit"), unit);
  }
  UGL_Description()->UGLXML(e, ATranslateTRC);
}

// ---- Text generation --------------------------------------------------------------------------------

QString TVClass_UGL_Borehole::XSLGenerateDescription(TV_Vardok* AUGLLayer,
                                                     const TVClass_UGL_Conf_TransStyleSheet* AStyleSheet,
                                                     quint8 ATranslateTRC) {
  auto* layer = dynamic_cast<TVClass_UGL_Layer*>(AUGLLayer);
  auto* sub = dynamic_cast<TVClass_UGL_SubLayer*>(AUGLLayer);
  // Accepts a main layer or a sublayer; for another object the text is empty.
  if (!layer && !sub) return QString();
  try {
    QDomDocument doc;
    doc.appendChild(doc.createProcessingInstruction(QStringLiteral("xml"),
                                                    QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
    if (layer) layer->UGLXML(doc, ATranslateTRC);
    else sub->UGLXML(doc, ATranslateTRC);
    // An indent of -1 adds no line breaks or spaces, so the transformation sees no extra white
    // space between the elements. A null style sheet is passed on as empty content.
    return XSLTTransform(doc.toString(-1), AStyleSheet ? AStyleSheet->Content() : QString());
  } catch (const std::exception& e) {
    // A failure in building the XML or in the transformation reaches the caller as a wrapped error
    // that names the style sheet, so callers that loop over layers stop at the first failing one.
    const TVClass_UGL_Conf_Standard* s = UGL_Config_Standard();
    const QString description = s ? s->GetStyleSheetErrorDescription(AStyleSheet) : QString();
    RaiseWrappedError(e, 1, GetMsgLabelFmt(4230, {description}) + GetMsgText(2660) + QStringLiteral("\r\n\r\n"));
  }
}

TVClass_UGL_Conf_TransStyleSheets* TVClass_UGL_Borehole::FindSpecialTranslationStyle(const QString& AMacroName) const {
  const TVClass_UGL_Conf_Standard* s = UGL_Config_Standard();
  if (!s) return nullptr;
  const TVClass_UGL_Conf_ExtendedTransStyleSheets* ext = s->UGL_Conf_ExtendedTransStyleSheets();
  // Only the requested name is put in upper case, so a pair is found only if its stored macro name
  // is in upper case. Null tells GenerateDescription to use the standard's own pair.
  const QString wanted = AMacroName.toUpper();
  for (qint32 i = 0; i < ext->Count(); ++i)
    if (TVClass_UGL_Conf_TransStyleSheets* pair = ext->Item(i))
      if (pair->MacroName() == wanted) return pair;
  return nullptr;
}

// Picks the style sheet pair in rising priority: the standard's own pair, the style the user chose
// for this standard, then the one of the description type if a type macro is set. A name that
// matches no extended pair leads back to the standard's pair.
void TVClass_UGL_Borehole::GenerateDescription(TV_Vardok* AUGLLayer) {
  auto* layer = dynamic_cast<TVClass_UGL_Layer*>(AUGLLayer);
  auto* sub = dynamic_cast<TVClass_UGL_SubLayer*>(AUGLLayer);
  const TVClass_UGL_Conf_Standard* standard = LayerData()->UGL_Conf_Standard();
  if (!standard || (!layer && !sub)) return;
  const TVClass_UGL_Conf* conf = UGL_Config();
  QString name;
  if (conf)
    for (const QString& line : conf->UserTranslationStyles)
      if (line.section(u'=', 0, 0) == QString::number(standard->StandardID())) {
        name = line.section(u'=', 1);
        break;
      }
  if (!DescriptionTypeMacro().isEmpty())
    if (const TVClass_UGL_Conf_DescriptionType* t = UGL_Config_DescriptionType()) name = t->DescriptionTypeStylesheetRef();
  const TVClass_UGL_Conf_TransStyleSheets* pair = FindSpecialTranslationStyle(name);
  if (!pair) pair = standard->UGL_Conf_TransStyleSheets();
  const TVClass_UGL_Conf_TransStyleSheet* sheet = sub ? pair->SubLayerXSL() : pair->MainLayerXSL();
  const QString text = XSLGenerateDescription(AUGLLayer, sheet, pair->TranslateTRC());
  // Stored beside the text, this ties the description to the configuration stream it was generated
  // from; it is empty without a configuration.
  const QString streamGUID = conf ? conf->GetVersionHistory()->StreamGUID() : QString();
  if (sub) {
    sub->SetDescription(text);
    sub->SetUGL_SubLayerStreamGUID(streamGUID);
  } else {
    layer->SetDescription(text);
    layer->SetUGL_LayerStreamGUID(streamGUID);
  }
}

// Regenerates the texts of the borehole's layers and of the layers in its samples. Without
// AOverwriteUser, texts written by the user are kept.
void TVClass_UGL_Borehole::GenerateDescriptionComplete(bool AOverwriteUser) {
  auto run = [&](const TVClass_UGL_Layers* ALayers) {
    for (qint32 i = 0; i < ALayers->Count(); ++i) {
      TVClass_UGL_Layer* l = ALayers->Item(i);
      // The test concerns this text alone: a main layer with a user's text still has its sublayers
      // regenerated.
      if (!l->UserDefinedDescription() || AOverwriteUser) l->GenerateDescription();
      const TVClass_UGL_SubLayers* subs = l->UGL_SubLayers();
      for (qint32 k = 0; k < subs->Count(); ++k) {
        TVClass_UGL_SubLayer* sub = subs->Item(k);
        if (!sub->UserDefinedDescription() || AOverwriteUser) sub->GenerateDescription();
      }
    }
  };
  run(LayerData()->UGL_Layers());
  const TVClass_UGL_Samples* samples = SampleData()->UGL_Samples();
  for (qint32 i = 0; i < samples->Count(); ++i) run(samples->Item(i)->LayerData()->UGL_Layers());
}

QString TVClass_UGL_Borehole::GetDefaultMacro(qint16 ATranslateTRC) const {
  const TVClass_UGL_Conf_Standard* standard = UGL_Config_Standard();
  // Translation type 0 means the class language of the standard when its macro is looked up.
  const qint32 language = ATranslateTRC != 0 ? ATranslateTRC : (standard ? standard->ClassLanguage() : 0);
  const QString standardMacro = standard ? standard->UGL_Conf_DefaultMacros()->FindMacro(language) : QString();
  QString result;
  if (const TVClass_UGL_Conf_DescriptionType* t = UGL_Config_DescriptionType()) {
    result = t->BoreholeFullTextMacro();
    // The macro of the description type counts only for its own translation type. If the type has
    // 7 and 8 is requested, the standard's macro replaces it, provided there is one. The
    // comparison uses the requested value as passed, so a request of 0 is not resolved to the
    // class language here.
    if (t->TranslateTRC() != ATranslateTRC && !standardMacro.isEmpty()) result = standardMacro;
  } else {
    result = standardMacro;
  }
  // Last resort when neither the description type nor the standard supplies a macro, so the result
  // is not empty.
  if (result.isEmpty()) result = QStringLiteral("$GEOLDESC$\\§\\$GEOLDESC$§");
  return result;
}

void TVClass_UGL_Borehole::TranslateSpecialStyles(TV_Vardok* AUGLLayer, const TVClass_TableStructure* AStructure,
                                                  TVClass_Record* ADestRecord) {
  const TVClass_UGL_Conf_Standard* s = UGL_Config_Standard();
  if (!s || !AStructure || !ADestRecord) return;
  const TVClass_UGL_Conf_ExtendedTransStyleSheets* ext = s->UGL_Conf_ExtendedTransStyleSheets();
  for (qint32 i = 0; i < ext->Count(); ++i) {
    const TVClass_UGL_Conf_TransStyleSheets* pair = ext->Item(i);
    // The macro name doubles as the field name. Pairs without a matching field are skipped before
    // the transformation runs, so the structure decides how much work is done.
    const qint32 field = AStructure->FindFieldIndex(pair->MacroName());
    if (field >= 0)
      ADestRecord->SetValue(field, XSLGenerateDescription(AUGLLayer, pair->MainLayerXSL(), pair->TranslateTRC()));
  }
}

void TVClass_UGL_Borehole::AddSpecialTranslationStyleFields(TVClass_FieldDefs* AFieldDefs) const {
  if (const TVClass_UGL_Conf_Standard* s = UGL_Config_Standard()) s->AddSpecialTranslationStyleFields(AFieldDefs);
}

std::unique_ptr<TVClass_TableStructure> TVClass_UGL_Borehole::CreateLayerTableStructure() const {
  const TVClass_UGL_Conf* conf = UGL_Config();
  // Null without a configuration, which CalulateLayerSelection treats as not selected.
  return conf ? conf->CreateLayerTableStructure(false, FindDepthFieldDef(QStringLiteral("DEPTHTO"))) : nullptr;
}

void TVClass_UGL_Borehole::FillOutLayerRecord(const TVClass_UGL_Layer* ALayer, TVClass_Record* ARecord) const {
  if (!ALayer || !ARecord) return;
  // Fields are addressed by fixed positions, so 4 to 8 must stay in step with the structure that
  // CreateLayerTableStructure builds. Fields 0 to 3 are left unset.
  ARecord->SetValueReal(4, ALayer->Top());
  ARecord->SetValueReal(5, ALayer->Bottom());
  ARecord->SetValue(6, ALayer->Description());
  ARecord->SetValue(7, ALayer->GroundUnit());
  ARecord->SetValue(8, ALayer->UnitSymbol());
}

// Evaluates the expression against a temporary record of the one main layer found at the depth. A
// missing layer, configuration or structure gives false, the same answer as an expression that
// does not hold.
bool TVClass_UGL_Borehole::CalulateLayerSelection(double ABottomDepth, const QString& AExpression) const {
  const TVClass_UGL_Layer* layer = LayerData()->FindMainLayerByDepth(ABottomDepth);
  if (!layer || !UGL_Config()) return false;
  std::unique_ptr<TVClass_TableStructure> structure = CreateLayerTableStructure();
  if (!structure) return false;
  auto record = TVClass_Record::CreateRoot();
  FillOutLayerRecord(layer, record.get());
  return EvaluateRecordCondition(AExpression, record.get(), structure->FieldDefs());
}

// ---- Layer table and AGS legend ----------------------------------------------------------------------------

void TVClass_UGL_LayerData::CreateVardokLayerTable(TVClass_Table* ALayerTable, const QString& ADescriptionTypeDesc,
                                                   bool AForAGSLegend) {
  TVClass_UGL_Borehole* b = Borehole();
  const TVClass_UGL_Conf* conf = b ? b->UGL_Config() : nullptr;
  if (!conf || !ALayerTable) return;
  {
    // This structure is only a template and is freed at the end of the block; after that, s refers
    // to the structure the table itself holds.
    std::unique_ptr<TVClass_TableStructure> s = conf->CreateLayerTableStructure(true);
    if (!s) return;
    ALayerTable->GetTableStructure()->AssignClass(s.get());
  }
  // CalculateAGSLegend calls this method again with AForAGSLegend set to true. Without the test
  // the two would call each other endlessly.
  if (!AForAGSLegend) CalculateAGSLegend(ADescriptionTypeDesc);
  const TVClass_TableStructure* s = ALayerTable->GetTableStructure();
  const qint32 fFrom = s->GetDepthFromFldNr(), fTo = s->GetDepthToFldNr();
  const qint32 fID = s->GetDepthLayerIDFld(), fCnt = s->GetDepthLayerCntFld();
  // Standard and property numbers are padded to four digits to form field names: standard 3 and
  // property 12 give "UGL_0003_0012". The padding must match the names in the structure, or no
  // property is written.
  const QString prefix = QStringLiteral("UGL_%1_").arg(b->UGL_StandardID(), 4, 10, QLatin1Char('0'));
  auto writeProperties = [&](TVClass_Record* r, const TVClass_UGL_GroundType* g) {
    if (!g) return;
    const TVClass_UGL_Properties* props = g->UGL_Properties();
    for (qint32 i = 0; i < props->Count(); ++i) {
      const TVClass_UGL_Property* p = props->Item(i);
      if (p->PropValue().isEmpty()) continue;
      const qint32 f = s->FindFieldIndex(prefix + QStringLiteral("%1").arg(p->PropertyGUID(), 4, 10, QLatin1Char('0')));
      // A property for which the structure has no field is left out without an error.
      if (f >= 0) r->SetValue(f, p->PropValue());
    }
  };
  const TVClass_UGL_Layers* layers = UGL_Layers();
  for (qint32 i = 0; i < layers->Count(); ++i) {
    const TVClass_UGL_Layer* l = layers->Item(i);
    TVClass_Record* r = ALayerTable->AppendRecord();
    // The tag leads from the record back to its description object, so it is usable only as long
    // as that object exists.
    r->VardokTag = l->UGL_Description();
    // The pair of layer index and counter identifies a record, with counter 0 for the main layer.
    // A third layer with two sublayers gives (2,0), (2,1) and (2,2).
    r->SetValueInt(fID, i);
    r->SetValueInt(fCnt, 0);
    r->SetValueReal(fTo, l->Bottom());
    // The property fields have room for one ground type, so an interbedded layer leaves them
    // empty. For sublayers the main ground type is written without this test.
    if (!l->UGL_Description()->IsInterbedded()) writeProperties(r, l->UGL_Description()->MainGroundType());
    const TVClass_UGL_SubLayers* subs = l->UGL_SubLayers();
    for (qint32 k = 0; k < subs->Count(); ++k) {
      const TVClass_UGL_SubLayer* sub = subs->Item(k);
      TVClass_Record* sr = ALayerTable->AppendRecord();
      sr->VardokTag = sub->UGL_Description();
      sr->SetValueInt(fID, i);
      sr->SetValueInt(fCnt, k + 1);
      // An undefined limit leaves its field unset, which keeps it distinct from a depth of 0.
      if (sub->TopDefined()) sr->SetValueReal(fFrom, sub->Top());
      if (sub->BottomDefined()) sr->SetValueReal(fTo, sub->Bottom());
      writeProperties(sr, sub->UGL_Description()->MainGroundType());
    }
  }
}

// Returns the message text for the result of the classification; the description type passed in is
// not used. Without a stored object there is nothing to classify and the text is empty.
QString TVClass_UGL_LayerData::CalculateAGSLegend(const QString&) {
  TVClass_UGL_Borehole* b = Borehole();
  IUGLVardokObject* object = b ? b->StoredObject() : nullptr;
  if (!object) return QString();
  const QString folder =
      IncludeTrailingPathDelimiter(VardokConfig ? VardokConfig->ConfigSystem()->SyslibFolder() : QString());
  const QString fileName = FindFileIgnoreCase(folder + QStringLiteral("AGSLEGEND.VLQ"));
  // If the legend file is missing, the returned text names the path where it is expected.
  if (!QFileInfo(fileName).isFile()) return GetMsgTextFmt(3692, {folder + QStringLiteral("AGSLEGEND.VLQ")});
  auto table = TVClass_Table::CreateRoot();
  // Passing true keeps the table creation from calling back into this method.
  CreateVardokLayerTable(table.get(), QString(), true);
  qint32 kind = 1;
  if (FOnUGLClassifyLayerTable) {
    try {
      kind = FOnUGLClassifyLayerTable(fileName, table.get(), object);
    } catch (const std::exception&) {
      // An exception in the hook counts as kind 1, the same as having no hook, so it does not
      // reach the caller.
      kind = 1;
    }
  }
  // Indexed by kind; entry 0 is only a filler, as the check below admits 1 to 6. Kind 3 gives
  // message 4450, and a kind outside the range gives an empty text.
  static const quint16 messages[] = {0, 4402, 4404, 4450, 1186, 4406, 2282};
  return kind > 0 && kind <= 6 ? GetMsgText(messages[kind]) : QString();
}
