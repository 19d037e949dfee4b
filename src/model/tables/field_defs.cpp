/*
 * Keeps an ordered list of field definitions and finds, adds, numbers, maps and compares them by
 * position or name. Exact name lookups use a cached index that is built on demand and checked
 * against the items before its answer is used, with FNameLock guarding index and check together.
 * Searches by other properties walk the list from one end. The adding methods create an item first
 * and then fill it; they neither validate it nor refuse a name that is already there, apart from
 * AddFieldPrjID and an option of AppendFields. Positions stored in Field_Cnt do not follow the
 * list by themselves, so code that inserts or removes items has to renumber.
 */
#include "model/tables/field_defs.h"

#include <algorithm>
#include <unordered_set>

#include "core/collections.h"
#include "core/messages.h"
#include "core/text_primitives.h"
#include "core/text_search.h"
#include "core/vardok_error.h"
#include "model/database/command_model.h"
#include "framework/persistent/tv_property.h"

VARDOK_IMPLEMENT_CLASS(TVClass_FieldDefs, TV_Vardok, 328, {0, "FieldDef", "TVClass_FieldDef"})

const THisDef HisDefs[4] = {
    {u"DB_USER", u"C", 30, 3001, 0},
    {u"HISTIME", u"C", 5, 1945, 0},
    {u"HISDATE", u"D", 8, 1944, 0},
    {u"HISID", u"N", 10, 5841, 3},
};

namespace {

constexpr qint32 kCompareTableStructureClassID = 1533;
constexpr quint16 kHistoryMsg = 5841;
constexpr quint16 kProjectIDMsg = 2126;
constexpr quint16 kDataFieldsMsg = 1119;

// The reserved words as the system stores them; their letter case plays no part.
constexpr const char16_t* kReservedWords[] = {
    u"#MI", u"#MISSING", u"$$UNIVERSE$$", u"A", u"ABORT", u"ABS", u"ABSENT", u"ABSOLUTE",
    u"ACCESS", u"ACCORDING", u"ACTION", u"ADA", u"ADD", u"ADMIN", u"ADMINDB", u"AFTER",
    u"AGGREGATE", u"ALL", u"ALLOCATE", u"Alphanumeric", u"ALSO", u"ALTER", u"ALTERTABLE",
    u"ALWAYS", u"ANALYSE", u"ANALYZE", u"And", u"ANY", u"ARE", u"ARRAY", u"ARRAY_AGG",
    u"ARRAY_MAX_CARDINALITY", u"ARRAYLEN", u"AS", u"ASC", u"ASENSITIVE", u"ASSERTION", u"ASSIGN",
    u"ASSIGNMENT", u"ASYMMETRIC", u"AT", u"ATOMIC", u"ATTACH", u"ATTRIBUTE", u"ATTRIBUTES",
    u"AUDIT", u"AUTHORIZATION", u"AUTOINCREMENT", u"AVERAGE", u"AVG", u"BACKWARD", u"BASE64",
    u"BEFORE", u"BEGIN", u"BEGIN_FRAME", u"BEGIN_PARTITION", u"BERNOULLI", u"Between", u"BIGINT",
    u"BINARY", u"BIT", u"BIT_LENGTH", u"BLOB", u"BLOCKED", u"BOM", u"BOOLEAN", u"BOTH", u"BREADTH",
    u"BY", u"BYTE", u"C", u"CACHE", u"CALC", u"CALCMBR", u"CALL", u"CALLED", u"CARDINALITY",
    u"CASCADE", u"CASCADED", u"CASE", u"CAST", u"CATALOG", u"CATALOG_NAME", u"CEIL", u"CEILING",
    u"CHAIN", u"CHAR", u"CHAR_LENGTH", u"CHARACTER", u"CHARACTER_LENGTH", u"CHARACTER_SET_CATALOG",
    u"CHARACTER_SET_NAME", u"CHARACTER_SET_SCHEMA", u"CHARACTERISTICS", u"CHARACTERS", u"CHECK",
    u"CHECKPOINT", u"CLASS", u"CLASS_ORIGIN", u"CLOB", u"CLOSE", u"CLUSTER", u"CLUSTERED",
    u"COALESCE", u"COBOL", u"COLLATE", u"COLLATION", u"COLLATION_CATALOG", u"COLLATION_NAME",
    u"COLLATION_SCHEMA", u"COLLECT", u"COLUMN", u"COLUMN_NAME", u"COLUMNS", u"COMMAND_FUNCTION",
    u"COMMAND_FUNCTION_CODE", u"COMMENT", u"COMMENTS", u"COMMIT", u"COMMITTED", u"COMP",
    u"COMPRESS", u"COMPRESSION", u"CONCURRENTLY", u"CONDITION", u"CONDITION_NUMBER",
    u"CONFIGURATION", u"CONFLICT", u"CONNECT", u"CONNECTION", u"CONNECTION_NAME", u"CONSTRAINT",
    u"CONSTRAINT_CATALOG", u"CONSTRAINT_NAME", u"CONSTRAINT_SCHEMA", u"CONSTRAINTS",
    u"CONSTRUCTOR", u"CONTAINER", u"CONTAINS", u"CONTENT", u"CONTINUE", u"CONTROL", u"CONVERSION",
    u"CONVERT", u"COPY", u"COPYFORWARD", u"CORR", u"CORRESPONDING", u"COST", u"COUNT", u"COUNTER",
    u"COVAR_POP", u"COVAR_SAMP", u"CREATE", u"CROSS", u"CROSSDIM", u"CSV", u"CUBE", u"CUME_DIST",
    u"CURMBRNAME", u"CURRENCY", u"CURRENT", u"CURRENT_CATALOG", u"CURRENT_DATE",
    u"CURRENT_DEFAULT_TRANSFORM_GROUP", u"CURRENT_PATH", u"CURRENT_ROLE", u"CURRENT_ROW",
    u"CURRENT_SCHEMA", u"CURRENT_TIME", u"CURRENT_TIMESTAMP", u"CURRENT_TRANSFORM_GROUP_FOR_TYPE",
    u"CURRENT_USER", u"CURSOR", u"CURSOR_NAME", u"CYCLE", u"DATA", u"DATABASE", u"DATALINK",
    u"DATE", u"DATETIME", u"DATETIME_INTERVAL_CODE", u"DATETIME_INTERVAL_PRECISION", u"DAY", u"DB",
    u"DEALLOCATE", u"DEC", u"DECIMAL", u"DECLARE", u"DEFAULT", u"DEFAULTS", u"DEFERRABLE",
    u"DEFERRED", u"DEFINED", u"DEFINER", u"DEGREE", u"DELETE", u"DELIMITER", u"DELIMITERS",
    u"DENSE_RANK", u"DEPENDS", u"DEREF", u"DERIVED", u"DESC", u"DESCRIBE", u"DESCRIPTOR",
    u"DETACH", u"DETERMINISTIC", u"DIAGNOSTICS", u"DICTIONARY", u"DIM", u"DIMNAME", u"DISABLE",
    u"DISALLOW", u"DISCARD", u"DISCONNECT", u"DISPATCH", u"DISTINCT", u"DISTINCTROW", u"DIV",
    u"DLNEWCOPY", u"DLPREVIOUSCOPY", u"DLURLCOMPLETE", u"DLURLCOMPLETEONLY", u"DLURLCOMPLETEWRITE",
    u"DLURLPATH", u"DLURLPATHONLY", u"DLURLPATHWRITE", u"DLURLSCHEME", u"DLURLSERVER", u"DLVALUE",
    u"DO", u"DOCUMENT", u"DOMAIN", u"DOUBLE", u"DROP", u"DYNAMIC", u"DYNAMIC_FUNCTION",
    u"DYNAMIC_FUNCTION_CODE", u"EACH", u"ELEMENT", u"ELSE", u"EMPTY", u"EMPTYPARM", u"ENABLE",
    u"ENCODING", u"ENCRYPTED", u"END", u"END_FRAME", u"END_PARTITION", u"END-EXEC", u"ENFORCED",
    u"ENUM", u"EQ", u"EQOP", u"EQUALS", u"Eqv", u"ESCAPE", u"EVENT", u"EVERY", u"EXCEPT",
    u"EXCEPTION", u"EXCLUDE", u"EXCLUDING", u"EXCLUSIVE", u"EXCLUSIVECONNECT", u"EXEC", u"EXECUTE",
    u"EXISTS", u"EXP", u"EXPERROR", u"EXPLAIN", u"EXPRESSION", u"EXTENSION", u"EXTERNAL",
    u"EXTRACT", u"FALSE", u"FAMILY", u"FETCH", u"FILE", u"FILTER", u"FINAL", u"FIRST",
    u"FIRST_VALUE", u"FLAG", u"FLOAT", u"FLOAT4", u"FLOAT8", u"FLOOR", u"FOLLOWING", u"FOR",
    u"FORCE", u"FOREIGN", u"FORTRAN", u"FORWARD", u"FOUND", u"FRAME_ROW", u"FREE", u"FREEZE",
    u"FROM", u"FS", u"FULL", u"FUNCTION", u"FUNCTIONS", u"FUSION", u"G", u"GE", u"GEN", u"GENERAL",
    u"GENERATED", u"GENRANGE", u"GET", u"GLOBAL", u"GO", u"GOTO", u"GRANT", u"GRANTED",
    u"GREATEST", u"GROUP", u"GROUPING", u"GROUPS", u"GT", u"GUID", u"HANDLER", u"HAVING",
    u"HEADER", u"HEX", u"HIERARCHY", u"HOLD", u"HOUR", u"ID", u"IDENTIFIED", u"IDENTITY",
    u"IDERROR", u"IEEEDOUBLE", u"IEEESINGLE", u"IF", u"IGNORE", u"ILIKE", u"IMAGE", u"IMMEDIATE",
    u"IMMEDIATELY", u"IMMUTABLE", u"Imp", u"IMPLEMENTATION", u"IMPLICIT", u"IMPORT", u"IN",
    u"INCLUDE", u"INCLUDING", u"INCREMENT", u"INDENT", u"INDEX", u"INDEXCREATEDB", u"INDEXES",
    u"INDICATOR", u"INHERIT", u"INHERITS", u"INITIAL", u"INITIALLY", u"INLINE", u"INNER", u"INOUT",
    u"INPUT", u"INSENSITIVE", u"INSERT", u"INSERTINTO", u"INSTANCE", u"INSTANTIABLE", u"INSTEAD",
    u"INT", u"INTEGER", u"INTEGER1", u"INTEGER2", u"INTEGER4", u"INTEGRITY", u"INTERSECT",
    u"INTERSECTION", u"INTERVAL", u"INTO", u"INVOKER", u"IS", u"ISNULL", u"ISOLATION", u"JOIN",
    u"K", u"KEY", u"KEY_MEMBER", u"KEY_TYPE", u"LABEL", u"LAG", u"LANGUAGE", u"LARGE", u"LAST",
    u"LAST_VALUE", u"LATERAL", u"LE", u"LEAD", u"LEADING", u"LEAKPROOF", u"LEAST", u"LEFT",
    u"LENGTH", u"LEVEL", u"LEVELRANGE", u"LIBRARY", u"LIKE", u"LIKE_REGEX", u"LIMIT", u"LINK",
    u"LISTEN", u"LN", u"LOAD", u"LOCAL", u"LOCALTIME", u"LOCALTIMESTAMP", u"LOCATION", u"LOCATOR",
    u"LOCK", u"LOCKED", u"LOGGED", u"LOGICAL", u"LOGICAL1", u"LONG", u"LONGBINARY", u"LONGCHAR",
    u"LONGTEXT", u"LOOPBLOCK", u"LOOPPARMS", u"LOWER", u"LT", u"M", u"MAP", u"MAPPING", u"MATCH",
    u"MATCHED", u"MATERIALIZED", u"MAX", u"MAX_CARDINALITY", u"MAXEXTENTS", u"MAXVALUE", u"MBR",
    u"MBRNAME", u"MBRONLY", u"MEMBER", u"MEMO", u"MERGE", u"MESSAGE_LENGTH",
    u"MESSAGE_OCTET_LENGTH", u"MESSAGE_TEXT", u"METHOD", u"MIN", u"MINUS", u"MINUTE", u"MINVALUE",
    u"MISSING", u"MOD", u"MODE", u"MODIFIES", u"MODIFY", u"MODULE", u"MONEY", u"MONTH", u"MORE",
    u"MOVE", u"MUL", u"MULOP", u"MULTISET", u"MUMPS", u"NAME", u"NAMES", u"NAMESPACE", u"NATIONAL",
    u"NATURAL", u"NCHAR", u"NCLOB", u"NE", u"NESTING", u"NEW", u"NEXT", u"NFC", u"NFD", u"NFKC",
    u"NFKD", u"NIL", u"NO", u"NOAUDIT", u"NOCOMPRESS", u"NON", u"NONCLUSTERED", u"NONE",
    u"NONINPUT", u"NORMALIZE", u"NORMALIZED", u"NOT", u"NOTFOUND", u"NOTHING", u"NOTIFY",
    u"NOTNULL", u"NOWAIT", u"NTEXT", u"NTH_VALUE", u"NTILE", u"NULL", u"NULLABLE", u"NULLIF",
    u"NULLS", u"NUMBER", u"NUMERIC", u"NVARCHAR", u"OBJECT", u"OCCURRENCES_REGEX", u"OCTET_LENGTH",
    u"OCTETS", u"OF", u"OFF", u"OFFLINE", u"OFFSET", u"OIDS", u"OLD", u"OLEOBJECT", u"ON",
    u"ONLINE", u"ONLY", u"OPEN", u"OPERATOR", u"OPTION", u"OPTIONS", u"Or", u"ORDER", u"ORDERING",
    u"ORDINALITY", u"OTHERS", u"OUT", u"Outer", u"OUTPUT", u"OVER", u"OVERLAPS", u"OVERLAY",
    u"OVERRIDING", u"OWNED", u"OWNER", u"OWNERACCESS", u"P", u"PAD", u"PARALLEL", u"PARAMETER",
    u"PARAMETER_MODE", u"PARAMETER_NAME", u"PARAMETER_ORDINAL_POSITION",
    u"PARAMETER_SPECIFIC_CATALOG", u"PARAMETER_SPECIFIC_NAME", u"PARAMETER_SPECIFIC_SCHEMA",
    u"PARAMETERS", u"PAREN", u"PARENPARM", u"PARSER", u"PARTIAL", u"PARTITION", u"PASCAL",
    u"PASSING", u"PASSTHROUGH", u"PASSWORD", u"PATH", u"PCTFREE", u"PERCENT", u"PERCENT_RANK",
    u"PERCENTILE_CONT", u"PERCENTILE_DISC", u"PERIOD", u"PERMISSION", u"PIVOT", u"PLACING",
    u"PLANS", u"PLI", u"PLUS", u"POLICY", u"PORTION", u"POSITION", u"POSITION_REGEX", u"POWER",
    u"PRECEDES", u"PRECEDING", u"PRECISION", u"PREPARE", u"PREPARED", u"PRESERVE", u"PRIMARY",
    u"PRIOR", u"PRIVILEGES", u"PROC", u"PROCEDURAL", u"PROCEDURE", u"PROCEDURES", u"PROGRAM",
    u"PUBLIC", u"PUBLICATION", u"QUOTE", u"RANGE", u"RANK", u"RAW", u"READ", u"READS", u"REAL",
    u"REASSIGN", u"RECHECK", u"RECOVERY", u"RECURSIVE", u"REF", u"REFERENCES", u"REFERENCING",
    u"REFRESH", u"REGR_AVGX", u"REGR_AVGY", u"REGR_COUNT", u"REGR_INTERCEPT", u"REGR_R2",
    u"REGR_SLOPE", u"REGR_SXX", u"REGR_SXY", u"REGR_SYY", u"REINDEX", u"RELATIVE", u"RELEASE",
    u"RELOP", u"RENAME", u"REPEATABLE", u"REPLACE", u"REPLICA", u"REQUIRING", u"RESET",
    u"RESOURCE", u"RESPECT", u"RESTART", u"RESTORE", u"RESTRICT", u"RESULT", u"RETURN",
    u"RETURNED_CARDINALITY", u"RETURNED_LENGTH", u"RETURNED_OCTET_LENGTH", u"RETURNED_SQLSTATE",
    u"RETURNING", u"RETURNS", u"REVOKE", u"RIGHT", u"ROLE", u"ROLLBACK", u"ROLLUP", u"ROUTINE",
    u"ROUTINE_CATALOG", u"ROUTINE_NAME", u"ROUTINE_SCHEMA", u"ROUTINES", u"ROW", u"ROW_COUNT",
    u"ROW_NUMBER", u"ROWID", u"ROWLABEL", u"ROWNUM", u"ROWS", u"RULE", u"SAVEPOINT", u"SCALE",
    u"SCHEMA", u"SCHEMA_NAME", u"SCHEMAS", u"SCOPE", u"SCOPE_CATALOG", u"SCOPE_NAME",
    u"SCOPE_SCHEMA", u"SCROLL", u"SEARCH", u"SECOND", u"SECTION", u"SECURITY", u"SELECT",
    u"SELECTIVE", u"SELECTSCHEMA", u"SELECTSECURITY", u"SELF", u"SENSITIVE", u"SEQUENCE",
    u"SEQUENCES", u"SERIALIZABLE", u"SERVER", u"SERVER_NAME", u"SESSION", u"SESSION_USER", u"SET",
    u"SETOF", u"SETS", u"SHARE", u"SHORT", u"SHOW", u"SIMILAR", u"SIMPLE", u"SINGLE", u"SIZE",
    u"SKIP", u"SKIPBOTH", u"SKIPMISSING", u"SKIPNONE", u"SKIPZERO", u"SMALLDATETIME", u"SMALLINT",
    u"SMALLMONEY", u"SNAPSHOT", u"SOME", u"SOURCE", u"SPACE", u"SPECIFIC", u"SPECIFIC_NAME",
    u"SPECIFICTYPE", u"SQL", u"SQLBUF", u"SQLCODE", u"SQLERROR", u"SQLEXCEPTION", u"SQLSTATE",
    u"SQLWARNING", u"SQRT", u"STABLE", u"STANDALONE", u"START", u"STATE", u"STATEMENT", u"STATIC",
    u"STATISTICS", u"STATUS", u"STDDEV_POP", u"STDDEV_SAMP", u"StDev", u"StDevP", u"STDIN",
    u"STDOUT", u"STORAGE", u"STRICT", u"STRING", u"STRIP", u"STRUCTURE", u"STYLE",
    u"SUBCLASS_ORIGIN", u"SUBMULTISET", u"SUBSCRIPTION", u"SUBSTRING", u"SUBSTRING_REGEX",
    u"SUCCEEDS", u"SUCCESSFUL", u"SUM", u"SYMMETRIC", u"SYNONYM", u"SYSDATE", u"SYSID", u"SYSNAME",
    u"SYSTEM", u"SYSTEM_TIME", u"SYSTEM_USER", u"T", u"TABLE", u"TABLE_NAME", u"TableID",
    u"TABLES", u"TABLESAMPLE", u"TABLESPACE", u"TEMP", u"TEMPLATE", u"TEMPORARY", u"TEXT", u"THEN",
    u"TIES", u"TIME", u"TIMESTAMP", u"TIMEZONE_HOUR", u"TIMEZONE_MINUTE", u"TINYINT", u"TO",
    u"TOKEN", u"TOLOCALRATE", u"TOP", u"TOP_LEVEL_COUNT", u"TRAILING", u"TRAILMISSING",
    u"TRAILSUM", u"TRANSACTION", u"TRANSACTION_ACTIVE", u"TRANSACTIONS_COMMITTED",
    u"TRANSACTIONS_ROLLED_BACK", u"TRANSFORM", u"TRANSFORMS", u"TRANSLATE", u"TRANSLATE_REGEX",
    u"TRANSLATION", u"TREAT", u"TRIGGER", u"TRIGGER_CATALOG", u"TRIGGER_NAME", u"TRIGGER_SCHEMA",
    u"TRIM", u"TRIM_ARRAY", u"TRUE", u"TRUNCATE", u"TRUSTED", u"TYPE", u"TYPES", u"UESCAPE",
    u"UID", u"UMINUS", u"UNBOUNDED", u"UNCOMMITTED", u"UNDER", u"UNENCRYPTED", u"UNION", u"UNIQUE",
    u"UNIQUEIDENTIFIER", u"UNKNOWN", u"UNLINK", u"UNLISTEN", u"UNLOGGED", u"UNNAMED", u"UNNEST",
    u"UNTIL", u"UNTYPED", u"UPDATE", u"UPDATEIDENTITY", u"UPDATEOWNER", u"UPDATESECURITY",
    u"UPPER", u"URI", u"USAGE", u"USER", u"USER_DEFINED_TYPE_CATALOG", u"USER_DEFINED_TYPE_CODE",
    u"USER_DEFINED_TYPE_NAME", u"USER_DEFINED_TYPE_SCHEMA", u"USING", u"VACUUM", u"VALID",
    u"VALIDATE", u"VALIDATOR", u"VALUE", u"VALUE_OF", u"VALUES", u"Var", u"VAR_POP", u"VAR_SAMP",
    u"VARBINARY", u"VARCHAR", u"VARCHAR2", u"VARIADIC", u"VARORXMBR", u"VarP", u"VARYING",
    u"VERBOSE", u"VERSION", u"VERSIONING", u"VIEW", u"VIEWS", u"VOLATILE", u"WHEN", u"WHENEVER",
    u"WHERE", u"WHITESPACE", u"WIDTH_BUCKET", u"WINDOW", u"WITH", u"WITHIN", u"WITHOUT", u"WORK",
    u"WRAPPER", u"WRITE", u"XMBRONLY", u"XML", u"XMLAGG", u"XMLATTRIBUTES", u"XMLBINARY",
    u"XMLCAST", u"XMLCOMMENT", u"XMLCONCAT", u"XMLDECLARATION", u"XMLDOCUMENT", u"XMLELEMENT",
    u"XMLEXISTS", u"XMLFOREST", u"XMLITERATE", u"XMLNAMESPACES", u"XMLPARSE", u"XMLPI",
    u"XMLQUERY", u"XMLROOT", u"XMLSCHEMA", u"XMLSERIALIZE", u"XMLTABLE", u"XMLTEXT",
    u"XMLVALIDATE", u"Xor", u"YEAR", u"YES", u"YESNO", u"ZONE",
};

using TReservedWords = std::unordered_set<QStringView, TFieldNameHash, TFieldNameEqual>;

// Built on the first call and kept until the program ends; C++ makes that first build thread-safe.
// The views point into the string literals above, so the set owns no text. Hash and equality
// ignore ASCII case, which is why an entry stored as And also matches AND.
const TReservedWords& ReservedWords() {
  static const TReservedWords words = [] {
    TReservedWords w;
    w.reserve(std::size(kReservedWords));
    for (const char16_t* word : kReservedWords) w.insert(QStringView(word));
    return w;
  }();
  return words;
}

// Moves a to z up to A to Z by subtracting 32, so 97 becomes 65. Anything outside ASCII stays as
// it is, which keeps the result independent of the locale.
char16_t FoldAscii(char16_t c) { return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c; }

// The part of a name after its first ASeparator; the whole name (AWholeIfMissing)
// or nothing when it has none.
QStringView PartAfter(QStringView AName, QChar ASeparator, bool AWholeIfMissing) {
  // Only the first separator counts: T:A:B cut at the colon gives A:B. The result is a view into
  // AName and is valid only as long as that text is.
  const qsizetype p = AName.indexOf(ASeparator);
  if (p < 0) return AWholeIfMissing ? AName : QStringView();
  return AName.mid(p + 1);
}

// A long name cut before its unit part: before its last "[", else before its last
// tab, else whole; trailing blanks removed.
QString WithoutUnitPart(const QString& ALong) { return StrGetTextBeforeChar(ALong, u'[', false); }

}  // namespace

// ---- Name rule -----------------------------------------------------------------------------

size_t TFieldNameHash::operator()(QStringView s) const noexcept {
  // FNV-1a over the code units, A to Z folded.
  quint64 h = 14695981039346656037ull;
  // Folding inside the loop lets names that differ only in ASCII case share a hash without
  // building a converted copy.
  for (QChar c : s) {
    h ^= FoldAscii(c.unicode());
    h *= 1099511628211ull;
  }
  return static_cast<size_t>(h);
}

// Must agree with TFieldNameHash: two names reported equal here need the same hash, or a lookup in
// the name index or the reserved words would miss an entry that is there. A change to one folding
// rule has to be made in both.
bool TFieldNameEqual::operator()(QStringView a, QStringView b) const noexcept {
  return StrSameTextAscii(a, b);
}

// Letter case is ignored, so order is reserved just like ORDER. The whole name has to match:
// ORDER_NO is free.
bool IsReservedFieldName(QStringView AName) { return ReservedWords().contains(AName); }

// ---- Framework overrides ------------------------------------------------------------------------

void TVClass_FieldDefs::InitProperties() {
  inherited::InitProperties();
  // Comes after the inherited setup, and names the class of definition this list collects.
  LoadClassCollection(TVClass_FieldDef::StaticClass());
}

QString TVClass_FieldDefs::GetUserClassName() const { return GetMsgText(kDataFieldsMsg); }

void TVClass_FieldDefs::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  // The inherited options are filled in first so that the assignments below win over them.
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_FieldDef::StaticClass();
  CollectionOptions.PropsMsg = 0;
  CollectionOptions.MinItemCount = 0;
  CollectionOptions.CollectionFrameOption = {tcfb_SpecialButtonSet};
  CollectionOptions.CollectionFrameButton = {tcfbtn_Up, tcfbtn_Down};
  CollectionOptions.OrderImportant = false;
}

// Children are created only when the direct parent has the class ID in
// kCompareTableStructureClassID; under any other parent this override creates none.
void TVClass_FieldDefs::TreeViewUI_CreateChildNodes() {
  if (HasAsDirectParent(kCompareTableStructureClassID)) inherited::TreeViewUI_CreateChildNodes();
}

// ---- Items ----------------------------------------------------------------------------------------

TVClass_FieldDef* TVClass_FieldDefs::FieldDef(qint32 Index) const {
  // Does no range check of its own, so callers pass an index below Count() or use FieldDefOrNil.
  // Not every item needs to be a field definition: the IsVardok test makes the static cast valid,
  // and the dynamic cast turns other classes into null. That is why the loops in this class test
  // the result.
  TV_Object* item = At(Index);
  return item->IsVardok() ? dynamic_cast<TVClass_FieldDef*>(static_cast<TV_Vardok*>(item))
                          : nullptr;
}

// The form for an index that may come from a failed search: -1 and positions past the end give
// null instead of reaching At.
TVClass_FieldDef* TVClass_FieldDefs::FieldDefOrNil(qint32 Index) const {
  return Index >= 0 && Index < Count() ? FieldDef(Index) : nullptr;
}

// A negative index appends, while 0 puts the new definition in front of the others. The cast at
// the end relies on both calls creating an object of the class they are given. The definition
// comes back unfilled and already belongs to the list, so the caller must not delete it.
TVClass_FieldDef* TVClass_FieldDefs::NewFieldDef(qint32 AIndex) {
  TV_Vardok* item = AIndex < 0
                        ? AddClassToCollection(TVClass_FieldDef::StaticClass())
                        : InsertClassToCollection(AIndex, TVClass_FieldDef::StaticClass());
  return static_cast<TVClass_FieldDef*>(item);
}

// ---- Name index -------------------------------------------------------------------------------------

QString TVClass_FieldDefs::ItemName(const TV_Object* AItem,
                                    const TV_PropertyString** ANameProperty) {
  *ANameProperty = nullptr;
  // An item that cannot hold a name gives an empty string and no property. The result is still
  // stored by the index, so that entries and items keep the same positions.
  if (!AItem || !AItem->IsVardok()) return QString();
  const auto* object = static_cast<const TV_Vardok*>(AItem);
  const TV_Vardok::TItemList& items = object->Items();
  if (!items.empty()) {
    const TV_Object* first = items.front().get();
    // The quick way: if the name is the first item of the definition and exactly a
    // TV_PropertyString, it is read directly. Handing out the property lets RebuildNameIndex watch
    // it for changes. The exact class test has to come before the cast.
    if (first->IsProperty() && first->Ident() == TVClass_FieldDef::pidField_Name &&
        static_cast<const TV_Property*>(first)->ClassType() == TV_PropertyString::StaticClass()) {
      const auto* name = static_cast<const TV_PropertyString*>(first);
      *ANameProperty = name;
      return name->Value();
    }
  }
  // The general way through the property access. ANameProperty stays null here, which tells the
  // index that it has no single object to watch for this name.
  return object->GetPVString(TVClass_FieldDef::pidField_Name);
}

// Compares one remembered entry with the item now at the same position. The pointers kept in the
// entry may refer to objects that are gone, so they are compared with live pointers first and
// followed only once they match.
bool TVClass_FieldDefs::NameEntryCurrent(size_t Index) const {
  const TV_Object* item = Items()[Index].get();
  const TNameEntry& entry = FNameEntries[Index];
  if (item != entry.Item) return false;
  if (entry.NameProperty) {
    // The same name item still in first place, holding the very text seen at
    // build time. Each test reads only objects that are alive now.
    if (!item->IsVardok()) return false;
    const TItemList& own = static_cast<const TV_Vardok*>(item)->Items();
    // The remembered name property is not followed before this test has shown it to be the live
    // first item.
    if (own.empty() || own.front().get() != entry.NameProperty) return false;
    const TV_Object* first = own.front().get();
    if (!first->IsProperty() || first->Ident() != TVClass_FieldDef::pidField_Name ||
        static_cast<const TV_Property*>(first)->ClassType() != TV_PropertyString::StaticClass())
      return false;
    const QString& name = entry.NameProperty->Value();
    // Compares the buffer address and size rather than the characters. The entry's QString shares
    // its buffer with the property, and because the entry still holds it, writing new text moves
    // the property to another buffer. Equal text in a new buffer also counts as changed, which
    // costs no more than a rebuild.
    if (name.constData() != entry.Name.constData() || name.size() != entry.Name.size())
      return false;
    // A freed item whose place a new one took passes the tests above only with the
    // same text; the new one must be watched from now on all the same.
    item->Watch();
    entry.NameProperty->Watch();
    return true;
  }
  // For an entry without a watched property, the name is read again and compared in full. If the
  // item now offers a direct name property, the entry counts as outdated, so that the rebuild can
  // start watching it.
  const TV_PropertyString* nameProperty = nullptr;
  const QString name = ItemName(item, &nameProperty);
  return !nameProperty && name == entry.Name;
}

// Checks just the first Count entries, which is enough to confirm a hit near the front. The size
// tests come first because NameEntryCurrent indexes both lists without a check.
bool TVClass_FieldDefs::NameEntriesCurrent(size_t Count) const {
  if (!FNameIndexBuilt || Items().size() < Count || FNameEntries.size() < Count) return false;
  for (size_t i = 0; i < Count; ++i)
    if (!NameEntryCurrent(i)) return false;
  return true;
}

// The full check: equal sizes and each entry still matching its item. Its cost grows with the
// number of fields.
bool TVClass_FieldDefs::NameIndexCurrent() const {
  return Items().size() == FNameEntries.size() && NameEntriesCurrent(FNameEntries.size());
}

// The cheap check: it reads no item and relies on the watched change count standing where it stood
// at the last build or check. That holds only when each definition's name is watched, hence
// FNameWatchable. The size comparison is an extra guard.
bool TVClass_FieldDefs::NameIndexUnchanged() const {
  return FNameIndexBuilt && FNameWatchable && FNameStamp == WatchedChangeCount() &&
         Items().size() == FNameEntries.size();
}

void TVClass_FieldDefs::RebuildNameIndex() const {
  // Taken before anything is read. A change counted during the build then leaves the stamp behind
  // the current count, and the next lookup checks again instead of trusting the index.
  FNameStamp = WatchedChangeCount();
  const TItemList& items = Items();
  FNameEntries.clear();
  FNameIndex.clear();
  FNameEntries.reserve(items.size());
  FNameIndex.reserve(items.size());
  // Marking changes no count: what is read below is what the stamp stands for.
  Watch();
  // Stays true for items that are not TV_Vardok, since ItemName gives those an empty name in any
  // case. A single definition whose name has no direct property turns it false for the whole list.
  bool watchable = true;
  for (size_t i = 0; i < items.size(); ++i) {
    TNameEntry entry;
    entry.Item = items[i].get();
    entry.Name = ItemName(entry.Item, &entry.NameProperty);
    if (entry.NameProperty) {
      entry.Item->Watch();
      entry.NameProperty->Watch();
    } else if (entry.Item->IsVardok()) {
      // A name read through the property access may come from any item of the
      // definition: only the full check can vouch for it.
      watchable = false;
    }
    // The first of equal names keeps its index.
    FNameIndex.try_emplace(entry.Name, static_cast<qint32>(i));
    // One entry for each item, repeated names included, so a position in FNameEntries is also the
    // position in the list. FindByNamePart returns it as such. The move has to follow try_emplace,
    // which still needs the name.
    FNameEntries.push_back(std::move(entry));
  }
  FNameWatchable = watchable;
  FNameIndexBuilt = true;
}

// Tries the cheapest way first: an unchanged count, then a full check that only renews the stamp,
// and a rebuild as the last resort. So a change elsewhere that raised the count costs one check
// and no rebuild. Both callers hold FNameLock, which this method expects because it may replace
// the entries.
void TVClass_FieldDefs::EnsureNameIndex() const {
  if (NameIndexUnchanged()) return;
  // Read before the check for the same reason as in RebuildNameIndex: a change made during the
  // check must leave the stamp outdated.
  const quint64 now = WatchedChangeCount();
  if (NameIndexCurrent())
    FNameStamp = now;
  else
    RebuildNameIndex();
}

// Compares AName with the part of each name that APart selects. The index is keyed by whole names,
// so this walks the entries in order and returns the first match, or -1.
template <class F>
qint32 TVClass_FieldDefs::FindByNamePart(QStringView AName, F APart) const {
  // Held over the whole scan, because another thread's lookup could otherwise rebuild the entries
  // while they are being read.
  std::lock_guard lock(FNameLock);
  EnsureNameIndex();
  for (size_t i = 0; i < FNameEntries.size(); ++i)
    if (StrSameTextAscii(APart(QStringView(FNameEntries[i].Name)), AName))
      return static_cast<qint32>(i);
  return -1;
}

// ---- Lookup by name and index ------------------------------------------------------------------------

qint32 TVClass_FieldDefs::FindFieldIndex(const QString& FieldName) const {
  std::lock_guard lock(FNameLock);
  if (FNameIndexBuilt && !FNameWatchable) {
    // Not every name is watched, so each lookup checks the index. A hit at i
    // stays right while the items up to i are unchanged: none before it had the
    // name when the index was built. A miss needs the whole list.
    const auto it = FNameIndex.find(QStringView(FieldName));
    // For a hit at position 2, only entries 0 to 2 are checked, so fields near the front stay
    // cheap to find even when the names cannot be watched.
    if (it != FNameIndex.end()) {
      if (NameEntriesCurrent(static_cast<size_t>(it->second) + 1)) return it->second;
    } else if (NameIndexCurrent()) {
      return -1;
    }
    // Reached when the entries no longer match the items, whether the name was in the old index or
    // not.
    RebuildNameIndex();
  } else {
    EnsureNameIndex();
  }
  // Looked up anew, since a rebuild may have moved the name, added it or dropped it. Where a name
  // occurs more than once, this gives the first position.
  const auto it = FNameIndex.find(QStringView(FieldName));
  return it == FNameIndex.end() ? -1 : it->second;
}

// OutIndex is overwritten in each case, with -1 when the name is missing, so a value set by the
// caller does not survive a failed search.
bool TVClass_FieldDefs::FindFieldIndex(const QString& AFieldName, qint32& OutIndex) const {
  OutIndex = FindFieldIndex(AFieldName);
  return OutIndex != -1;
}

TVClass_FieldDef* TVClass_FieldDefs::FindFieldDef(const QString& FieldName) const {
  qint32 index = -1;
  return FindFieldDef(FieldName, index);
}

TVClass_FieldDef* TVClass_FieldDefs::FindFieldDef(const QString& FieldName,
                                                  qint32& FldIndex) const {
  FldIndex = FindFieldIndex(FieldName);
  // Null does not always mean that the name is missing: FldIndex can be valid while the item there
  // is not a field definition.
  return FldIndex < 0 ? nullptr : FieldDef(FldIndex);
}

bool TVClass_FieldDefs::HasField(const QString& FieldName) const {
  return FindFieldIndex(FieldName) != -1;
}

// One name found is enough, and the search stops there. An empty list gives false.
bool TVClass_FieldDefs::HasField(const QStringList& Fields) const {
  return std::any_of(Fields.cbegin(), Fields.cend(),
                     [this](const QString& name) { return HasField(name); });
}

bool TVClass_FieldDefs::HasField(TVardokFieldType AFieldType) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (const TVClass_FieldDef* def = FieldDef(i); def && def->FieldTypeType() == AFieldType)
      return true;
  return false;
}

// Compares the part after the first colon, so NAME finds T:NAME. A name without a colon is
// compared whole and can match as well; the first match in list order wins.
qint32 TVClass_FieldDefs::FindTableFieldIndex(const QString& FieldName) const {
  return FindByNamePart(FieldName, [](QStringView n) { return PartAfter(n, u':', true); });
}

// An exact match anywhere in the list comes before a partial one. Only without it are the names
// compared by the part after their first dot, so NAME finds TAB.NAME. Each of the two searches
// takes the lock for itself.
qint32 TVClass_FieldDefs::FindAnyFieldIndex(const QString& FieldName) const {
  const qint32 index = FindFieldIndex(FieldName);
  if (index != -1) return index;
  return FindByNamePart(FieldName, [](QStringView n) { return PartAfter(n, u'.', false); });
}

// Walks the list, as the name index does not cover this ID; if several definitions share it, the
// first one is returned.
TVClass_FieldDef* TVClass_FieldDefs::FindFieldDefByParamId(quint32 AParamId) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_FieldDef* def = FieldDef(i); def && def->Param_ID() == AParamId) return def;
  return nullptr;
}

// Compares the plain long name, where FindFieldLongDynUnits works on the full one and can
// disregard the unit.
TVClass_FieldDef* TVClass_FieldDefs::FindFieldDefLong(const QString& FieldLong) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_FieldDef* def = FieldDef(i);
        def && StrSameTextAscii(def->Field_PlainLong(), FieldLong))
      return def;
  return nullptr;
}

// Finds a field even when its long name shows another unit: Depth [m] finds Depth [ft], because
// both are cut to Depth. Exact and cut names are tested in the same pass, so an earlier field that
// matches without its unit wins over a later exact match.
TVClass_FieldDef* TVClass_FieldDefs::FindFieldLongDynUnits(const QString& FieldLong) const {
  const QString wanted = WithoutUnitPart(FieldLong);
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_FieldDef* def = FieldDef(i);
    if (!def) continue;
    const QString longName = def->Field_Long();
    if (StrSameTextAscii(longName, FieldLong) ||
        StrSameTextAscii(WithoutUnitPart(longName), wanted))
      return def;
  }
  return nullptr;
}

// An index outside the list, such as the -1 of a failed search, gives an empty name, so search
// results can be passed in directly. The long name and dictionary getters below behave the same
// way.
QString TVClass_FieldDefs::GetFieldName(qint32 FieldIndex) const {
  const TVClass_FieldDef* def = FieldDefOrNil(FieldIndex);
  return def ? def->Field_Name() : QString();
}

QString TVClass_FieldDefs::GetFieldLongName(qint32 FieldIndex) const {
  const TVClass_FieldDef* def = FieldDefOrNil(FieldIndex);
  return def ? def->Field_Long() : QString();
}

QString TVClass_FieldDefs::GetFieldDictionaryDesc(const QString& FieldName) const {
  return GetFieldDictionaryDesc(FindFieldIndex(FieldName));
}

QString TVClass_FieldDefs::GetFieldDictionaryDesc(qint32 FieldIndex) const {
  const TVClass_FieldDef* def = FieldDefOrNil(FieldIndex);
  return def ? def->Field_Dic() : QString();
}

bool TVClass_FieldDefs::HasDictionaryDesc(const QString& Descriptor) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (const TVClass_FieldDef* def = FieldDef(i);
        def && StrSameTextAscii(def->Field_Dic(), Descriptor))
      return true;
  return false;
}

// A search that finds nothing yields -1, which FieldDefOrNil turns into null.
TVClass_FieldDef* TVClass_FieldDefs::FindDepthField() const {
  return FieldDefOrNil(FindDepthFieldIndex());
}

qint32 TVClass_FieldDefs::FindDepthFieldIndex() const {
  for (qint32 i = 0; i < Count(); ++i)
    if (const TVClass_FieldDef* def = FieldDef(i); def && def->IsDEPTHField()) return i;
  return -1;
}

// Returns the first field that answers UseForSign(1), in list order, or -1.
qint32 TVClass_FieldDefs::GetFirstPrimarySignField() const {
  for (qint32 i = 0; i < Count(); ++i)
    if (const TVClass_FieldDef* def = FieldDef(i); def && def->UseForSign(1)) return i;
  return -1;
}

// Searches from the end, so if several fields carry the mark, the one furthest back decides. The
// result is -1 when none does.
qint32 TVClass_FieldDefs::GetLastFixedCol() const {
  for (qint32 i = Count() - 1; i >= 0; --i)
    if (const TVClass_FieldDef* def = FieldDef(i); def && def->IsLastFixedCol()) return i;
  return -1;
}

QString TVClass_FieldDefs::GetOffsetFieldName() const {
  for (qint32 i = 0; i < Count(); ++i)
    if (const TVClass_FieldDef* def = FieldDef(i); def && def->IsMesParamOffset())
      return def->Field_Name();
  return QString();
}

// With offsets, the column that includes them is preferred, but it may be missing; then, as
// without offsets, INVZEND is used. The result is -1 if that is missing too, so callers have to
// test it.
qint32 TVClass_FieldDefs::SAMPLES_GetBestZEndField(bool HasOffsets) const {
  if (HasOffsets) {
    const qint32 index = FindFieldIndex(QStringLiteral("___:%BEG+OFF"));
    if (index != -1) return index;
  }
  return FindFieldIndex(QStringLiteral("INVZEND"));
}

qint32 TVClass_FieldDefs::GetNumericDisplayDecimals(qint32 FieldIndex,
                                                    TFieldUnitType AFieldUnitType,
                                                    const QString& AUnitSystem) const {
  // Two decimals are the fallback when the index has no definition. The method for database units
  // below uses the same value.
  const TVClass_FieldDef* def = FieldDefOrNil(FieldIndex);
  return def ? def->GetNumericDisplayDecimals(AFieldUnitType, AUnitSystem) : 2;
}

qint32 TVClass_FieldDefs::GetDatabaseUnitDisplayDecimals(qint32 FieldIndex) const {
  const TVClass_FieldDef* def = FieldDefOrNil(FieldIndex);
  return def ? def->GetDatabaseUnitDisplayDecimals() : 2;
}

qint32 TVClass_FieldDefs::GetLayoutUnitSystemDisplayDecimals(qint32 FieldIndex) const {
  return GetDatabaseUnitDisplayDecimals(FieldIndex);
}

// Adds up the lengths of a memo text that is spread over numbered columns. A name ending in 1 is
// taken as the first of such a series; any other name gives just its own length, or 0 when the
// field is missing.
qint32 TVClass_FieldDefs::JoinedMemoLength(const QString& FieldName) const {
  if (FieldName.isEmpty()) return 0;
  if (!FieldName.endsWith(u'1')) {
    const TVClass_FieldDef* def = FindFieldDef(FieldName);
    return def ? def->Field_Len() : 0;
  }
  // MEMO1 gives the stem MEMO, and the loop then tries MEMO1 to MEMO9. Missing numbers are skipped
  // and do not end the series: lengths 254, 254 and 100 under 1, 2 and 4 give 608.
  const QString stem = FieldName.left(FieldName.size() - 1);
  qint32 length = 0;
  for (qint32 k = 1; k <= 9; ++k)
    if (const TVClass_FieldDef* def = FindFieldDef(stem + QString::number(k)))
      length += def->Field_Len();
  return length;
}

// Compares names by position and ignores ASCII case; types, lengths and options may differ. The
// same fields in another order count as different, and so does a null list.
bool TVClass_FieldDefs::HasSameFields(const TVClass_FieldDefs* CompareFields) const {
  if (!CompareFields || CompareFields->Count() != Count()) return false;
  for (qint32 i = 0; i < Count(); ++i)
    if (!StrSameTextAscii(GetFieldName(i), CompareFields->GetFieldName(i))) return false;
  return true;
}

// ---- Building and numbering ------------------------------------------------------------------

TVClass_FieldDef* TVClass_FieldDefs::AddField(const QString& Field_Name, const QString& Field_Type,
                                              quint8 Field_Len, quint8 Field_Dec,
                                              quint16 Field_Cnt, quint32 Field_Opt,
                                              const QString& Field_Long, const QString& Field_Dic,
                                              const QString& Field_Grp, const QString& Field_Unit,
                                              const QString& Field_Fmt, const QString& Field_Def,
                                              TFieldType PhysicalDataType) {
  // The other AddField forms end up here. The new definition goes to the end of the list with
  // Field_Cnt as passed in, so callers that give 0 have to number the fields later.
  // CheckBasicProperties is not called.
  TVClass_FieldDef* def = NewFieldDef();
  def->SetField_Name(Field_Name);
  def->SetField_Type(Field_Type);
  def->SetField_Len(Field_Len);
  def->SetField_Dec(Field_Dec);
  def->SetField_Cnt(Field_Cnt);
  def->SetField_Opt(Field_Opt);
  def->Field_LongLocalizeStrings()->SetString(gstr_automatic, Field_Long);
  def->SetField_Dic(Field_Dic);
  def->SetField_Grp(Field_Grp);
  def->SetField_Unit(Field_Unit);
  def->SetField_Fmt(Field_Fmt);
  def->SetField_Def(Field_Def);
  def->PhysicalDataType = PhysicalDataType;
  // The form without an argument runs last, once type, length, decimals, options and the given
  // format are in place. The row readers of TVClass_FieldDef finish with the same call.
  def->SetField_Fmt();
  return def;
}

TVClass_FieldDef* TVClass_FieldDefs::AddField(const QString& Field_Name, const QString& Field_Type,
                                              quint8 Field_Len, quint8 Field_Dec,
                                              quint16 Field_Cnt, quint32 Field_Opt,
                                              const QString& Field_Long) {
  // Leaves dictionary, group, unit, format and default empty and the physical type unknown.
  return AddField(Field_Name, Field_Type, Field_Len, Field_Dec, Field_Cnt, Field_Opt, Field_Long,
                  QString(), QString(), QString(), QString(), QString(), ftUnknown);
}

TVClass_FieldDef* TVClass_FieldDefs::AddField(const QString& Field_Name, const QString& Field_Type,
                                              quint8 Field_Len, quint8 Field_Dec,
                                              quint16 Field_Cnt, quint32 Field_Opt,
                                              quint16 Field_LongResID) {
  // The text is fetched from the messages at the time of the call and stored as plain text; the
  // message number itself is not kept.
  return AddField(Field_Name, Field_Type, Field_Len, Field_Dec, Field_Cnt, Field_Opt,
                  GetMsgText(Field_LongResID));
}

TVClass_FieldDef* TVClass_FieldDefs::AddField(const QString& Field_Name, const QString& Field_Type,
                                              quint8 Field_Len, quint8 Field_Dec) {
  // The field name serves as the long name too, because a definition with an empty long name would
  // fail CheckBasicProperties.
  return AddField(Field_Name, Field_Type, Field_Len, Field_Dec, 0, 0, Field_Name);
}

TVClass_FieldDef* TVClass_FieldDefs::AddField(const QString& Field_Name, const QString& Field_Type,
                                              quint8 Field_Len, quint8 Field_Dec,
                                              const QString& Field_Long) {
  return AddField(Field_Name, Field_Type, Field_Len, Field_Dec, 0, 0, Field_Long);
}

TVClass_FieldDef* TVClass_FieldDefs::AddTypedField(const QString& Field_Name,
                                                   const QString& Field_Long,
                                                   TVardokFieldType AFieldType, qint32 Field_Len) {
  // Sets the type through the field kind instead of a type letter. An empty long name is replaced
  // by the field name. Unlike AddField, it leaves options, position and format alone.
  TVClass_FieldDef* def = NewFieldDef();
  def->SetField_Name(Field_Name);
  def->Field_LongLocalizeStrings()->SetString(gstr_automatic,
                                              Field_Long.isEmpty() ? Field_Name : Field_Long);
  def->SetFieldTypeType(AFieldType);
  // Only text takes its length from the caller; for the other kinds it stays as SetFieldTypeType
  // leaves it, so they can pass 0. The length is stored in one byte, so callers keep it within 0
  // to 255.
  if (AFieldType == vardft_Text) def->SetField_Len(static_cast<quint8>(Field_Len));
  return def;
}

TVClass_FieldDef* TVClass_FieldDefs::AddTextFieldDef(const QString& Field_Name, qint32 Field_Len,
                                                     const QString& Field_Long) {
  return AddTypedField(Field_Name, Field_Long, vardft_Text, Field_Len);
}

TVClass_FieldDef* TVClass_FieldDefs::AddMemoFieldDef(const QString& Field_Name,
                                                     const QString& Field_Long) {
  return AddTypedField(Field_Name, Field_Long, vardft_Memo, 0);
}

TVClass_FieldDef* TVClass_FieldDefs::AddIntFieldDef(const QString& Field_Name,
                                                    const QString& Field_Long) {
  TVClass_FieldDef* def = AddTypedField(Field_Name, Field_Long, vardft_Int, 0);
  // Integer and double fields created by these helpers accept negative values from the start.
  // AddTypedField does not set this, so code that calls it directly for a numeric field has to do
  // so itself.
  def->SetMesParamNegativeAllowed(true);
  return def;
}

TVClass_FieldDef* TVClass_FieldDefs::AddDoubleFieldDef(const QString& Field_Name,
                                                       const QString& Field_Long) {
  TVClass_FieldDef* def = AddTypedField(Field_Name, Field_Long, vardft_Double, 0);
  def->SetMesParamNegativeAllowed(true);
  return def;
}

TVClass_FieldDef* TVClass_FieldDefs::AddDateFieldDef(const QString& Field_Name,
                                                     const QString& Field_Long) {
  return AddTypedField(Field_Name, Field_Long, vardft_Date, 0);
}

TVClass_FieldDef* TVClass_FieldDefs::AddTimeStampFieldDef(const QString& Field_Name,
                                                          const QString& Field_Long) {
  return AddTypedField(Field_Name, Field_Long, vardft_TimeStamp, 0);
}

TVClass_FieldDef* TVClass_FieldDefs::AddPhysicalField(const QString& Name,
                                                      TVardokFieldType AFieldType, qint32 Len,
                                                      TFieldType APhysicalDataType,
                                                      qint32 APhysicalIndex) {
  // Describes a column as found in the database, keeping its physical type and index. No long name
  // is set here, so a caller that needs a valid definition has to supply one.
  TVClass_FieldDef* def = NewFieldDef();
  def->SetField_Name(Name);
  def->SetFieldTypeType(AFieldType);
  // The length is one byte: a longer database column is held as 255, not wrapped.
  if (AFieldType == vardft_Text) def->SetField_Len(static_cast<quint8>(std::clamp(Len, 0, 255)));
  // The new definition is already part of the list and is counted with it, so the first field gets
  // 1 and the third gets 3.
  def->SetField_Cnt(static_cast<quint16>(Count()));
  if (def->FieldTypeNumeric()) def->SetMesParamNegativeAllowed(true);
  def->PhysicalDataType = APhysicalDataType;
  def->PhysicalIndex = APhysicalIndex;
  return def;
}

// Copies the positions AFrom to ATo, both included. ATo must be below the source's count, since
// FieldDef does not check the range; the form without a range takes care of this. The source keeps
// its own definitions.
void TVClass_FieldDefs::AppendFields(const TVClass_FieldDefs* SourceFields, qint32 AFrom,
                                     qint32 ATo, TAppendFieldsOptions AppendOptions,
                                     const QString& AppendFieldNamePrefix) {
  if (!SourceFields) return;
  for (qint32 i = AFrom; i <= ATo; ++i) {
    const TVClass_FieldDef* source = SourceFields->FieldDef(i);
    if (!source) continue;
    const QString name = source->Field_Name();
    // Tested against the list as it grows, so with no prefix the second of two equal names within
    // the source is skipped as well.
    if (AppendOptions.Contains(appfo_WithoutDuplicates) && HasField(name)) continue;
    TV_Vardok* copy = AddClassCopyToCollection(source);
    // The prefix goes onto the copy after it has been added, which leaves the name in the source
    // as it was.
    if (!AppendFieldNamePrefix.isEmpty())
      copy->SetPVString(TVClass_FieldDef::pidField_Name, AppendFieldNamePrefix + name);
  }
}

void TVClass_FieldDefs::AppendFields(const TVClass_FieldDefs* SourceFields,
                                     TAppendFieldsOptions AppendOptions,
                                     const QString& AppendFieldNamePrefix) {
  if (!SourceFields) return;
  // An empty source gives the range 0 to -1, for which the loop does not run.
  AppendFields(SourceFields, 0, SourceFields->Count() - 1, AppendOptions, AppendFieldNamePrefix);
}

// Deletes the first field of that name and does nothing if there is none. The later fields move up
// but keep their Field_Cnt, so a caller that needs gapless numbers follows with RenumberFieldCnt.
void TVClass_FieldDefs::RemoveField(const QString& FieldName) {
  const qint32 index = FindFieldIndex(FieldName);
  if (index != -1) AtFree(index);
}

void TVClass_FieldDefs::AddStringFields() {
  // Appends FLD1 to FLD255, each as text of the greatest length the basic check allows. Names
  // already in the list are not looked for.
  for (qint32 k = 1; k <= 255; ++k)
    AddField(QStringLiteral("FLD") + QString::number(k), QStringLiteral("C"), 254, 0);
}

// Numbers from 1 by list position. An item that is not a field definition still uses up its place:
// with such an item second, the fields get 1 and 3.
void TVClass_FieldDefs::RenumberFieldCnt() {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_FieldDef* def = FieldDef(i)) def->SetField_Cnt(static_cast<quint16>(i + 1));
}

// Tests the very numbering that RenumberFieldCnt produces, so it holds right after that call and
// fails after an insertion at the front.
bool TVClass_FieldDefs::FldCntOK() const {
  for (qint32 i = 0; i < Count(); ++i)
    if (const TVClass_FieldDef* def = FieldDef(i); def && def->Field_Cnt() != i + 1) return false;
  return true;
}

// Returns -1 when the list holds no definition, which tells an empty list apart from one whose
// numbers are all 0.
qint32 TVClass_FieldDefs::GetHighestFieldCnt() const {
  qint32 highest = -1;
  for (qint32 i = 0; i < Count(); ++i)
    if (const TVClass_FieldDef* def = FieldDef(i))
      highest = std::max<qint32>(highest, def->Field_Cnt());
  return highest;
}

// Restarts at 1 whenever the group differs from that of the field before. Only neighbours are
// compared: groups A, A, B, A get 1, 2, 1, 1, so fields of one group must stand together to be
// numbered through.
void TVClass_FieldDefs::RenumberFldCntStructureGroups() {
  QString group;
  quint16 counter = 0;
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_FieldDef* def = FieldDef(i);
    if (!def) continue;
    const QString defGroup = def->Field_Grp();
    if (defGroup != group) {
      group = defGroup;
      counter = 0;
    }
    def->SetField_Cnt(++counter);
  }
}

// Limits a wanted last position to the list. With ten fields, 3 stays 3, while -1 and 20 both give
// 9. An empty list gives -1, so a loop running up to the result does nothing.
qint32 TVClass_FieldDefs::CheckMaxField(qint32 AMaxField) const {
  const qint32 last = Count() - 1;
  return AMaxField >= 0 && AMaxField < last ? AMaxField : last;
}

// ---- Database mapping, special columns, comparison ------------------------------------------------

void TVClass_FieldDefs::AssignToDFTabDef(TVDO_DF_TabDef& Destination) const {
  // Destination is emptied first, so what it held before is lost. Items that are not definitions
  // are left out, and then the entries after them no longer line up with the positions in this
  // list.
  Destination.FreeAll();
  for (qint32 i = 0; i < Count(); ++i) {
    const TVClass_FieldDef* def = FieldDef(i);
    if (!def) continue;
    // Each entry is a new object whose ownership passes to Destination. The options are handed
    // over as a signed number with the same 32 bits, so a set top bit shows as a negative value.
    Destination.Insert(std::make_unique<TVDO_DF_FldEntry>(
        def->Field_Name(), def->FieldTypeType(), def->Field_Len(),
        static_cast<qint32>(def->Field_Opt()), def->PhysicalDataType, def->PhysicalIndex));
  }
}

void TVClass_FieldDefs::AppendFieldsFromDFTabDef(const TVDO_DF_TabDef& DFTabDef) {
  // Only entries beyond the present count are added; the ones before are taken as already present
  // and are not compared. With 3 fields here and 5 entries there, entries 3 and 4 are appended and
  // numbered 4 and 5.
  const qint32 first = Count();
  for (qint32 i = first; i < DFTabDef.Count(); ++i) {
    const TVDO_DF_FldEntry* entry = DFTabDef.At(i);
    // The empty long name makes AddTypedField use the field name instead.
    TVClass_FieldDef* def = AddTypedField(entry->FldName, QString(), entry->FldType, entry->FldLen);
    if (def->FieldTypeNumeric()) def->SetMesParamNegativeAllowed(true);
    def->SetField_Cnt(static_cast<quint16>(i + 1));
    def->PhysicalDataType = entry->FldBDETyp;
    def->PhysicalIndex = entry->PhysIndex;
  }
}

void TVClass_FieldDefs::GetPhysDataTypesFromDFTabDef(const TVDO_DF_TabDef& DFTabDef) {
  // Checked before anything changes, so a short list leaves every definition as it was.
  if (DFTabDef.Count() < Count()) RaiseListIndexError(DFTabDef.Count(), DFTabDef.Count());
  // Fields and entries are paired by position, not by name, so both lists must be in the same
  // order.
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_FieldDef* def = FieldDef(i);
    if (!def) continue;
    const TVDO_DF_FldEntry* entry = DFTabDef.At(i);
    def->PhysicalDataType = entry->FldBDETyp;
    def->PhysicalIndex = entry->PhysIndex;
    // A text length of 255 is stored as 254, the longest that CheckBasicProperties accepts for
    // type C. Lengths of other types are left as they are.
    if (def->Field_Type() == u"C") def->SetField_Len(entry->FldLen == 255 ? 254 : entry->FldLen);
  }
}

// Joins the names in list order with commas and no blanks: fields A and B with the table name T
// give T.A,T.B. An empty table name leaves out the dot as well.
QString TVClass_FieldDefs::GetSQLFieldList(const QString& OptionalTabName) const {
  QString list;
  for (qint32 i = 0; i < Count(); ++i) {
    if (!list.isEmpty()) list += u',';
    if (!OptionalTabName.isEmpty()) list += OptionalTabName + u'.';
    list += GetFieldName(i);
  }
  return list;
}

// Turns this list into the field list of a history table: the fields of Source with the four rows
// of HisDefs in front. The unique index marks are cleared before the new columns come in.
void TVClass_FieldDefs::PrepareForHistory(const TVClass_FieldDefs* Source) {
  AssignClass(Source);
  RemoveUniqueIndexes();
  const QString history = GetMsgText(kHistoryMsg);
  const qint32 last = static_cast<qint32>(std::size(HisDefs)) - 1;
  for (qint32 r = 0; r <= last; ++r) {
    const THisDef& row = HisDefs[r];
    // Each row goes to the very front, so the order turns round: DB_USER is inserted first and
    // ends up fourth, while HISID, the last row, becomes the first field.
    TVClass_FieldDef* def = NewFieldDef(0);
    def->SetField_Name(QString::fromUtf16(row.FName));
    def->SetField_Type(QString::fromUtf16(row.FType));
    def->SetField_Len(row.FLen);
    def->SetField_Opt(row.FOpt);
    // HISID carries the history message as its own text, so its long name is that message followed
    // by ID. The other rows get the history message in front of their own text.
    const QString longName = r == last ? GetMsgText(row.FLongRes) + QStringLiteral(": ID")
                                       : history + QStringLiteral(": ") + GetMsgText(row.FLongRes);
    def->Field_LongLocalizeStrings()->SetupNew(longName);
  }
  // Needed because the four insertions moved the fields of Source back: the first of them now has
  // number 5.
  RenumberFieldCnt();
}

// Puts the project column in front, unless a field of that name exists anywhere in the list. In
// that case nothing changes, not even its position, so a second call adds no second column.
void TVClass_FieldDefs::AddFieldPrjID() {
  if (HasField(QStringLiteral("PRJ_ID"))) return;
  TVClass_FieldDef* def = NewFieldDef(0);
  def->SetField_Name(QStringLiteral("PRJ_ID"));
  def->SetField_Type(QStringLiteral("C"));
  def->SetField_Len(6);
  def->SetField_Cnt(1);
  def->SetField_Opt(1);
  def->Field_LongLocalizeStrings()->SetupFromResource(kProjectIDMsg);
  // Gives the column number 1 and moves the numbers of the others up by one.
  RenumberFieldCnt();
}

// Frees the first item without looking at its name. It undoes AddFieldPrjID only while PRJ_ID
// still stands in front, so callers have to know that it does; the list must not be empty.
void TVClass_FieldDefs::RemoveFieldPrjID() {
  AtFree(0);
  RenumberFieldCnt();
}

void TVClass_FieldDefs::RemoveUniqueIndexes() {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_FieldDef* def = FieldDef(i)) def->SetHasUniqueIndex(false);
}

void TVClass_FieldDefs::ExtendPrMgr_KrelmE() {
  // The columns are appended as text without decimals, and their names serve as long names.
  // Existing ones are not looked for, so callers can ask HasExtendPrMgr_KrelmE first.
  static constexpr struct {
    const char16_t* Name;
    quint8 Len;
  } kColumns[] = {{u"PRJ_REPORT", 30}, {u"PRJ_TITLE", 254}, {u"PRJ_CLIENT", 254},
                  {u"PRJ_GEOPOS", 10}, {u"PRJ_KRCLNT", 38}, {u"PRJ_KRCONT", 38},
                  {u"PRJ_KRLTP", 38}};
  for (const auto& column : kColumns)
    AddField(QString::fromUtf16(column.Name), QStringLiteral("C"), column.Len, 0);
}

bool TVClass_FieldDefs::HasExtendPrMgr_KrelmE() const {
  // One column stands for the whole set of seven: a list that holds PRJ_GEOPOS counts as extended
  // even if others are missing.
  return HasField(QStringLiteral("PRJ_GEOPOS"));
}

// Checks by position that this list offers what CompFieldDefs requires and throws at the first
// mismatch; returning normally means that the lists agree. Further fields at the end of this list
// are accepted.
void TVClass_FieldDefs::CompareFieldDefs(const TVClass_FieldDefs* CompFieldDefs,
                                         qint32 BisFeld) const {
  // A BisFeld of 1 or more limits the check to that many leading fields and must not exceed the
  // count of CompFieldDefs; 0 or a negative value compares all of them. The count test that
  // follows keeps the loop within this list.
  const qint32 n = BisFeld >= 1 ? BisFeld : CompFieldDefs->Count();
  if (Count() < n) throw EVardokError::CreateResFmt(1887, {Count(), n});
  for (qint32 i = 0; i < n; ++i) {
    const TVClass_FieldDef* own = FieldDef(i);
    const TVClass_FieldDef* required = CompFieldDefs->FieldDef(i);
    // Both names are read through GetFieldName, which gives an empty text for an item that is no
    // definition, so the error message can be built in that case too.
    const QString requiredName = CompFieldDefs->GetFieldName(i);
    const QString ownName = GetFieldName(i);
    if (!own || !required || !StrSameTextAscii(ownName, requiredName))
      throw EVardokError::CreateResFmt(1888, {i + 1, requiredName, ownName});
    if (own->Field_Type() != required->Field_Type())
      throw EVardokError::CreateResFmt(1916, {requiredName, required->Field_Type()});
    // Larger is fine, smaller is not: a required C 30 is met by C 40, but C 20 raises 1917. Length
    // and decimals are tested separately, and both have to be large enough.
    if (own->Field_Len() < required->Field_Len() || own->Field_Dec() < required->Field_Dec())
      throw EVardokError::CreateResFmt(
          1917, {requiredName, qint32(required->Field_Len()), qint32(required->Field_Dec())});
  }
}

// Adds copies to what DestinationFields already holds, without clearing it first. Only the
// reserved words count here; a system column name such as RECID, which HasReservedName would also
// report, is not picked up.
void TVClass_FieldDefs::GetFieldsWithReservedName(TVClass_FieldDefs* DestinationFields) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (const TVClass_FieldDef* def = FieldDef(i); def && IsReservedFieldName(def->Field_Name()))
      DestinationFields->AddClassCopyToCollection(def);
}
