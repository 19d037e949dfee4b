/*
 * Applies XSLT style sheets to XML texts with libxslt. XSLTTransform collects the processor's
 * messages, takes the compiled style sheet from a cache, parses the document, runs the
 * transformation and turns the result tree into text; failures leave through Raise with the
 * messages gathered. The cache is shared under a lock, while the messages belong to the thread.
 * Style sheets are handed out as bare pointers owned by the cache, so XSLTClearCache may run only
 * while no transformation is using one.
 */
#include "model/grounddescriptions/xslt_transform.h"

#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#include <libxslt/documents.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xslt.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <QByteArray>
#include <map>
#include <memory>
#include <mutex>

#include "core/vardok_error.h"

namespace {

struct TDocFree {
  void operator()(xmlDocPtr d) const { xmlFreeDoc(d); }
};
struct TStyleFree {
  void operator()(xsltStylesheetPtr s) const { xsltFreeStylesheet(s); }
};
using TDoc = std::unique_ptr<xmlDoc, TDocFree>;
using TStyle = std::unique_ptr<xsltStylesheet, TStyleFree>;

// Messages of the processor on this thread, collected while one call runs.
thread_local QString tMessages;

// The libraries may send one message in several pieces, so each is appended. A piece longer than
// the buffer is cut to 1023 bytes.
void CollectMessage(void*, const char* AFormat, ...) {
  char buffer[1024];
  va_list args;
  va_start(args, AFormat);
  vsnprintf(buffer, sizeof buffer, AFormat, args);
  va_end(args);
  tMessages += QString::fromUtf8(buffer);
}

void CollectStructured(void*, const xmlError* AError) {
  if (AError && AError->message) tMessages += QString::fromUtf8(AError->message);
}

// Nothing outside the program's own texts is ever loaded.
xmlParserInputPtr RefuseEntity(const char*, const char*, xmlParserCtxtPtr) { return nullptr; }
// Answers requests for further documents, such as xsl:include, xsl:import and document(), with
// none.
xmlDocPtr RefuseDocument(const xmlChar*, xmlDictPtr, int, void*, xsltLoadType) { return nullptr; }

// XML_PARSE_NOCDATA turns CDATA sections into ordinary text nodes.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOCDATA;

std::mutex gLock;
// The key is the whole text, so an edited style sheet becomes a new entry and the former one stays
// until the cache is cleared.
std::map<QByteArray, TStyle> gCache;
xsltSecurityPrefsPtr gPrefs = nullptr;

// The loaders and default preferences hold for the whole process, hence the single run, which has
// to come before the first parse.
void InitOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    xmlInitParser();
    xmlSetExternalEntityLoader(RefuseEntity);
    xsltSetLoaderFunc(RefuseDocument);
    gPrefs = xsltNewSecurityPrefs();
    for (xsltSecurityOption o : {XSLT_SECPREF_READ_FILE, XSLT_SECPREF_WRITE_FILE, XSLT_SECPREF_CREATE_DIRECTORY,
                                 XSLT_SECPREF_READ_NETWORK, XSLT_SECPREF_WRITE_NETWORK})
      xsltSetSecurityPrefs(gPrefs, o, xsltSecurityForbid);
    xsltSetDefaultSecurityPrefs(gPrefs);
  });
}

// Empties the messages before throwing, so that they cannot turn up in a later error.
[[noreturn]] void Raise(const QString& AWhat) {
  const QString detail = tMessages.trimmed();
  tMessages.clear();
  throw EVardokError::CreateStr(detail.isEmpty() ? AWhat : AWhat + QStringLiteral(": ") + detail);
}

TDoc ParseDocument(const QByteArray& AText) {
  return TDoc(xmlReadMemory(AText.constData(), int(AText.size()), "noname.xml", nullptr, kParseOptions));
}

// The compiled style sheet of the text; compiled at its first use.
xsltStylesheetPtr StyleSheet(const QByteArray& AText) {
  // Held while compiling as well: a second thread asking for the same text waits and then finds it
  // in the cache.
  std::lock_guard<std::mutex> lock(gLock);
  auto it = gCache.find(AText);
  if (it != gCache.end()) return it->second.get();
  TDoc doc = ParseDocument(AText);
  if (!doc) Raise(QStringLiteral("The style sheet is not well-formed XML"));
  // The compiled style sheet owns the document from here on.
  TStyle style(xsltParseStylesheetDoc(doc.get()));
  if (!style) Raise(QStringLiteral("The style sheet cannot be compiled"));
  // Released only after success. Until then the TDoc has to free the document; afterwards
  // xsltFreeStylesheet does, and both together would free it twice.
  doc.release();
  xsltStylesheetPtr raw = style.get();
  gCache.emplace(AText, std::move(style));
  return raw;
}

}  // namespace

QString XSLTTransform(const QString& AXMLDocument, const QString& AStyleSheet) {
  InitOnce();
  tMessages.clear();
  xmlSetGenericErrorFunc(nullptr, CollectMessage);
  xmlSetStructuredErrorFunc(nullptr, reinterpret_cast<xmlStructuredErrorFunc>(CollectStructured));
  xsltSetGenericErrorFunc(nullptr, CollectMessage);
  // Its destructor resets the handlers on every way out, including the exceptions of Raise.
  struct TRestore {
    ~TRestore() {
      xmlSetGenericErrorFunc(nullptr, nullptr);
      xmlSetStructuredErrorFunc(nullptr, nullptr);
      xsltSetGenericErrorFunc(nullptr, nullptr);
    }
  } restore;

  xsltStylesheetPtr style = StyleSheet(AStyleSheet.toUtf8());
  TDoc doc = ParseDocument(AXMLDocument.toUtf8());
  if (!doc) Raise(QStringLiteral("The document is not well-formed XML"));
  std::unique_ptr<xsltTransformContext, void (*)(xsltTransformContextPtr)> ctxt(
      xsltNewTransformContext(style, doc.get()), xsltFreeTransformContext);
  if (!ctxt || xsltSetCtxtSecurityPrefs(gPrefs, ctxt.get()) != 0) Raise(QStringLiteral("The transformation cannot start"));
  TDoc result(xsltApplyStylesheetUser(style, doc.get(), nullptr, nullptr, nullptr, ctxt.get()));
  // A result tree alone proves nothing: a run-time error or a terminating xsl:message can leave a
  // partial one, which the state reveals.
  if (!result || ctxt->state != XSLT_STATE_OK) Raise(QStringLiteral("The transformation failed"));
  xmlChar* out = nullptr;
  int length = 0;
  if (xsltSaveResultToString(&out, &length, result.get(), style) != 0) Raise(QStringLiteral("The result cannot be written"));
  // An empty result leaves the pointer null and gives an empty text.
  const QString text = out ? QString::fromUtf8(reinterpret_cast<const char*>(out), length) : QString();
  xmlFree(out);
  tMessages.clear();
  return text;
}

void XSLTClearCache() {
  std::lock_guard<std::mutex> lock(gLock);
  gCache.clear();
}
