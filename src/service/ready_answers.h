#pragma once
// Answers the HTTP server gives again on its connection threads without the request
// executor: once the road has answered a request from its page or file cache, or with
// the bytes of a static file, and marked the answer replayable, a request that agrees in
// everything the answer may depend on (method, path, query, "Authorization",
// "Accept-Encoding") gets the same answer while the road's check holds (the cache
// entry lives, the file is unchanged, the token has not expired, the configuration is
// the same). Nothing executes for such a request, so the one-at-a-time rule of
// execution is untouched.
//
// Each entry keeps one prepared libmicrohttpd response that any number of connections
// send at once; its bytes are shared with the road's answer, never copied.

#include <cstddef>
#include <functional>
#include <memory>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "service/web_request.h"

struct MHD_Connection;
struct MHD_Response;

// A libmicrohttpd response for the answer: its bytes are lent (the response keeps the
// answer's buffer alive until the library is done), a file body is sent from a descriptor
// of its own in blocks, headers without line breaks.
MHD_Response* CreateMHDResponse(const TVardokWebResponse& answer);

class TVardokReadyAnswers {
 public:
  struct TEntry {
    MHD_Response* Response = nullptr;
    unsigned StatusCode = 200;
    size_t Bytes = 0;
    TVardokWebResponse::TReplayCheck Check;
    TEntry() = default;
    TEntry(const TEntry&) = delete;
    TEntry& operator=(const TEntry&) = delete;
    ~TEntry();
  };

  // At most this many entries and bytes; a larger answer is not kept.
  static constexpr size_t MaxEntries = 1024;
  static constexpr size_t MaxBytes = 64 * 1024 * 1024;
  static constexpr size_t MaxEntryBytes = 8 * 1024 * 1024;

  // Only GET and HEAD requests that announce no body are given ready answers.
  static bool Replayable(MHD_Connection* connection, const char* method);
  // The key of a request: everything a replayable answer may depend on. Requests that
  // differ in any part (or in the order of their arguments) get different keys.
  static void BuildKey(MHD_Connection* connection, const char* method, const char* url,
                       std::string& key);
  // The parts of a request as the connection gives them (nil for one that is missing: a
  // header not sent, an argument without "="), for the same key without a connection.
  struct TKeyParts {
    const char* Method = nullptr;
    const char* Url = nullptr;
    std::vector<std::pair<const char*, const char*>> Arguments;
    const char* Authorization = nullptr;
    const char* AcceptEncoding = nullptr;
  };
  static void BuildKey(const TKeyParts& parts, std::string& key);

  // The entry for the key while its check holds; a failing one is dropped.
  std::shared_ptr<TEntry> Find(const std::string& key);
  // Keeps a replayable answer with status 200 under the key; null when it is not kept.
  std::shared_ptr<TEntry> Keep(const std::string& key, const TVardokWebResponse& answer);
  void Clear();
  size_t Count() const;

 private:
  mutable std::shared_mutex FLock;
  std::unordered_map<std::string, std::shared_ptr<TEntry>> FEntries;
  size_t FBytes = 0;
};
