// The key under which the HTTP server keeps answers to give them again: method, path, the
// query's arguments in order (each with or without a value), "Authorization" and
// "Accept-Encoding" (each sent or not). Input: two requests, each a flags byte (bit 0:
// "Authorization" sent, bit 1: "Accept-Encoding" sent), a count byte, the method and path,
// then per argument a byte (bit 0: it has a value) and its name and value, then the two
// headers; texts end at a zero byte. Two requests get one key exactly when they agree in
// every part.
#include <optional>
#include <string>
#include <vector>

#include "fuzz_common.h"
#include "service/ready_answers.h"

namespace {

struct TRequest {
  std::string Method, Url;
  std::vector<std::pair<std::string, std::optional<std::string>>> Arguments;
  std::optional<std::string> Authorization, AcceptEncoding;
  bool operator==(const TRequest&) const = default;

  explicit TRequest(fuzz::TInput& AIn) {
    const uint8_t flags = AIn.Byte();
    const uint8_t count = AIn.Byte() % 6;
    Method = AIn.Bytes().toStdString();
    Url = AIn.Bytes().toStdString();
    for (uint8_t i = 0; i < count; ++i) {
      const bool valued = AIn.Byte() & 1;
      std::string name = AIn.Bytes().toStdString();
      std::string value = AIn.Bytes().toStdString();
      Arguments.emplace_back(std::move(name), valued ? std::optional(std::move(value)) : std::nullopt);
    }
    std::string authorization = AIn.Bytes().toStdString();
    std::string encoding = AIn.Bytes().toStdString();
    if (flags & 1) Authorization = std::move(authorization);
    if (flags & 2) AcceptEncoding = std::move(encoding);
  }

  std::string Key() const {
    TVardokReadyAnswers::TKeyParts parts;
    parts.Method = Method.c_str();
    parts.Url = Url.c_str();
    for (const auto& [name, value] : Arguments) parts.Arguments.emplace_back(name.c_str(), value ? value->c_str() : nullptr);
    parts.Authorization = Authorization ? Authorization->c_str() : nullptr;
    parts.AcceptEncoding = AcceptEncoding ? AcceptEncoding->c_str() : nullptr;
    std::string key;
    TVardokReadyAnswers::BuildKey(parts, key);
    return key;
  }
};

}  // namespace

VARDOK_FUZZ_TARGET {
  fuzz::TInput in(data, size);
  const TRequest a(in);
  const TRequest b(in);
  if ((a == b) != (a.Key() == b.Key())) __builtin_trap();
}
