/*
 * Parses a complete PDF from memory, sets its document information, optionally encrypts it, and
 * returns the rewritten file as a string.
 */
#include "graphics/document/pdf_finish.h"

// qpdf 11 asks its users to name their PointerHolder use: none here.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

std::string FinishPdfBytes(const char* AData, std::size_t ASize, const TPdfFinishOptions& AOptions) {
  QPDF pdf;
  // The parser reads from AData without copying it, so the caller's bytes must stay valid until
  // write() is done.
  pdf.processMemoryFile("page document", AData, ASize);
  QPDFObjectHandle trailer = pdf.getTrailer();
  QPDFObjectHandle info = trailer.getKey("/Info");
  if (!info.isDictionary()) {
    info = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
    trailer.replaceKey("/Info", info);
  }
  info.replaceKey("/Producer", QPDFObjectHandle::newUnicodeString(AOptions.Producer));
  // An empty author leaves whatever entry the input has.
  if (!AOptions.Author.empty()) info.replaceKey("/Author", QPDFObjectHandle::newUnicodeString(AOptions.Author));
  QPDFWriter writer(pdf);
  writer.setOutputMemory();
  // Every permission is granted, so the user password governs opening only. This must be set
  // before write().
  if (AOptions.Encrypt)
    writer.setR6EncryptionParameters(AOptions.UserPassword.c_str(), AOptions.OwnerPassword.c_str(), true, true, true,
                                     true, true, true, qpdf_r3p_full, true);
  writer.write();
  std::shared_ptr<Buffer> out = writer.getBufferSharedPointer();
  return std::string(reinterpret_cast<const char*>(out->getBuffer()), out->getSize());
}
