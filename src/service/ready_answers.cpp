#include "service/ready_answers.h"

#include <microhttpd.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <mutex>

namespace {
void ReleaseBody(void* body) { delete static_cast<QByteArray*>(body); }

// Each part as its length, ":" and its bytes, a missing one as "-": a prefix-free form, so
// no two different requests share a key whatever bytes their parts hold.
void AppendField(std::string& key, const char* text) {
  if (!text) {
    key.push_back('-');
    return;
  }
  const size_t length = std::strlen(text);
  key.append(std::to_string(length));
  key.push_back(':');
  key.append(text, length);
}

MHD_Result AppendArgument(void* cls, MHD_ValueKind, const char* name, const char* value) {
  auto& key = *static_cast<std::string*>(cls);
  // A field without "=" and one with an empty value are different requests.
  AppendField(key, name ? name : "");
  AppendField(key, value);
  return MHD_YES;
}

// Ends the list of arguments: no part begins with it.
constexpr char kArgumentsEnd = '.';
}  // namespace

namespace {
// The library sends a file body from its own descriptor, which it closes with the answer.
MHD_Response* FileResponse(const TVardokContentFile& file) {
  const int fd = ::fcntl(file.Fd(), F_DUPFD_CLOEXEC, 0);
  if (fd < 0) return nullptr;
  MHD_Response* response = MHD_create_response_from_fd_at_offset64(uint64_t(file.Size()), fd, 0);
  if (!response) ::close(fd);
  return response;
}

MHD_Response* BufferResponse(const QByteArray& content) {
  auto* body = new QByteArray(content);
  MHD_Response* response = MHD_create_response_from_buffer_with_free_callback_cls(
      size_t(body->size()), const_cast<char*>(body->constData()), &ReleaseBody, body);
  if (!response) delete body;
  return response;
}
}  // namespace

MHD_Response* CreateMHDResponse(const TVardokWebResponse& answer) {
  MHD_Response* response = answer.ContentFile() ? FileResponse(*answer.ContentFile()) : BufferResponse(answer.Content());
  if (!response) return nullptr;
  // Every answer with a body names its type; one whose producer names none is plain bytes.
  if (!answer.ContentType().isEmpty())
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE,
                            answer.ContentType().toUtf8().constData());
  else if (answer.ContentSize() > 0)
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, "application/octet-stream");
  if (!answer.ContentEncoding().isEmpty())
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_ENCODING,
                            answer.ContentEncoding().toUtf8().constData());
  for (const auto& h : answer.CustomHeaders()) {
    // Header values never carry a line break into the answer.
    QString v = h.second;
    v.remove(QLatin1Char('\r'));
    v.remove(QLatin1Char('\n'));
    MHD_add_response_header(response, h.first.toUtf8().constData(), v.toUtf8().constData());
  }
  return response;
}

TVardokReadyAnswers::TEntry::~TEntry() {
  // Connections still sending it hold their own reference.
  if (Response) MHD_destroy_response(Response);
}

bool TVardokReadyAnswers::Replayable(MHD_Connection* connection, const char* method) {
  if (!method || (std::strcmp(method, "GET") != 0 && std::strcmp(method, "HEAD") != 0))
    return false;
  const char* length =
      MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_LENGTH);
  return (!length || std::strcmp(length, "0") == 0) &&
         !MHD_lookup_connection_value(connection, MHD_HEADER_KIND,
                                      MHD_HTTP_HEADER_TRANSFER_ENCODING);
}

void TVardokReadyAnswers::BuildKey(MHD_Connection* connection, const char* method,
                                   const char* url, std::string& key) {
  key.clear();
  AppendField(key, method);
  AppendField(key, url);
  MHD_get_connection_values(connection, MHD_GET_ARGUMENT_KIND, &AppendArgument, &key);
  key.push_back(kArgumentsEnd);
  AppendField(key, MHD_lookup_connection_value(connection, MHD_HEADER_KIND,
                                               MHD_HTTP_HEADER_AUTHORIZATION));
  AppendField(key, MHD_lookup_connection_value(connection, MHD_HEADER_KIND,
                                               MHD_HTTP_HEADER_ACCEPT_ENCODING));
}

void TVardokReadyAnswers::BuildKey(const TKeyParts& parts, std::string& key) {
  key.clear();
  AppendField(key, parts.Method);
  AppendField(key, parts.Url);
  for (const auto& [name, value] : parts.Arguments) AppendArgument(&key, MHD_GET_ARGUMENT_KIND, name, value);
  key.push_back(kArgumentsEnd);
  AppendField(key, parts.Authorization);
  AppendField(key, parts.AcceptEncoding);
}

std::shared_ptr<TVardokReadyAnswers::TEntry> TVardokReadyAnswers::Find(const std::string& key) {
  std::shared_ptr<TEntry> entry;
  {
    std::shared_lock lock(FLock);
    const auto it = FEntries.find(key);
    if (it == FEntries.end()) return nullptr;
    entry = it->second;
  }
  if (entry->Check()) return entry;
  std::unique_lock lock(FLock);
  const auto it = FEntries.find(key);
  if (it != FEntries.end() && it->second == entry) {
    FBytes -= entry->Bytes;
    FEntries.erase(it);
  }
  return nullptr;
}

std::shared_ptr<TVardokReadyAnswers::TEntry> TVardokReadyAnswers::Keep(
    const std::string& key, const TVardokWebResponse& answer) {
  // A file body is sent from its answer's own descriptor, once.
  if (key.empty() || !answer.ReplayCheck() || answer.StatusCode() != 200 || answer.ContentFile()) return nullptr;
  const auto bytes = size_t(answer.Content().size());
  if (bytes > MaxEntryBytes) return nullptr;
  auto entry = std::make_shared<TEntry>();
  entry->Response = CreateMHDResponse(answer);
  if (!entry->Response) return nullptr;
  entry->StatusCode = unsigned(answer.StatusCode());
  entry->Bytes = bytes;
  entry->Check = answer.ReplayCheck();
  std::unique_lock lock(FLock);
  const auto it = FEntries.find(key);
  if (it != FEntries.end()) {
    FBytes -= it->second->Bytes;
    FEntries.erase(it);
  }
  // Full: start afresh rather than grow; the road answers meanwhile and refills it.
  if (FEntries.size() >= MaxEntries || FBytes + bytes > MaxBytes) {
    FEntries.clear();
    FBytes = 0;
  }
  FEntries.emplace(key, entry);
  FBytes += bytes;
  return entry;
}

void TVardokReadyAnswers::Clear() {
  std::unique_lock lock(FLock);
  FEntries.clear();
  FBytes = 0;
}

size_t TVardokReadyAnswers::Count() const {
  std::shared_lock lock(FLock);
  return FEntries.size();
}
