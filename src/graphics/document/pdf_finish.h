#pragma once
// The finishing step of PDF documents: Qt's writer fixes its own producer and cannot
// encrypt, so its bytes are rewritten with libqpdf. Kept apart, with a plain interface,
// because libqpdf's headers do not compile as C++20 under clang.

#include <cstddef>
#include <string>

struct TPdfFinishOptions {
  std::string Producer;
  std::string Author;
  bool Encrypt = false;
  std::string UserPassword;
  std::string OwnerPassword;
};

// The rewritten bytes; a std::exception where libqpdf cannot read or write them.
std::string FinishPdfBytes(const char* AData, std::size_t ASize, const TPdfFinishOptions& AOptions);
