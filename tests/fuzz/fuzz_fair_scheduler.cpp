// What the fair scheduler makes of a request from outside, and the order it hands
// requests to the executor in. Input: the number of queued requests and a byte for each
// (bits 0-1 its client, bit 2 anonymous, bit 3 a drawing), a method byte (bit 0: POST),
// the path, then the query fields separated by "&".
// The request's lane is that of what the web module routes it to: a request that lays out
// a layout (an image, a page count, a page, a report, portal data) is a drawing, any other
// is not; an image, page or report costs the square of the resolution its handler draws
// at, a page count and portal data no pixels; a document is told as one. The queued
// requests each run once, one at a time, and none of an anonymous client starts while a
// token holder's drawing is due.
#include <deque>
#include <functional>
#include <mutex>
#include <set>

#include "fuzz_common.h"
#include "service/config/server_config.h"
#include "service/fair_scheduler.h"
#include "service/request_params.h"
#include "service/web_module.h"
#include "service/web_request.h"
#include "service/web_road_fixture.h"

namespace {

// The handlers that lay out a layout: images and page counts, portal data, reports of
// layout lists and collections, portal pages.
bool LaysOutALayout(TVardokHTTPRequestType type) {
  return type == hrt_GetImage || type == hrt_GetPortalData || type == hrt_GetPortalReport || type == hrt_GetPage;
}

void CheckClassification(const TVardokWebRequest& request) {
  static FakeSite site;
  static const TVardokHTTPModule module(site, nullptr);
  static auto config = TVClass_HTTP_ServerConfig::CreateRoot();
  TVardokFairScheduler::TTicket ticket;
  TVardokFairScheduler::Classify(request, ticket);
  TVardokWebRequest routed = request;
  TVardokHTTPRequestType type = hrt_GetDefaultPage;
  const bool layout = module.RouteRequest(routed, type) && LaysOutALayout(type);
  if (ticket.Drawing != layout) abort();
  // A document is counted by its size, which only its admission knows.
  if (ticket.Document != (type == hrt_ShowDocument) || ticket.Pixels < 0) abort();
  TRequestParams params(routed, *config);
  const bool rasterised = layout && type != hrt_GetPortalData && !(type == hrt_GetImage && params.PageCountOnly());
  const qint64 side = params.Resolution();
  if (ticket.Pixels != (rasterised ? side * side : 0)) abort();
  if (ticket.Pixels > TVardokFairLimits().MaxDrawingPixels) abort();
}

// Jobs handed over, run only when the target says so.
struct TQueue {
  std::mutex Lock;
  std::deque<std::function<void()>> Jobs;
  size_t MostWaiting = 0;
  void Post(std::function<void()> job) {
    std::lock_guard lock(Lock);
    Jobs.push_back(std::move(job));
    MostWaiting = std::max(MostWaiting, Jobs.size());
  }
  std::function<void()> Take() {
    std::lock_guard lock(Lock);
    if (Jobs.empty()) return {};
    std::function<void()> job = std::move(Jobs.front());
    Jobs.pop_front();
    return job;
  }
};

void CheckOrder(const QByteArray& kinds) {
  TQueue queue;
  TVardokFairScheduler scheduler([&queue](std::function<void()> job) { queue.Post(std::move(job)); });
  TVardokFairLimits limits;
  limits.DrawingsInFlight = 64;
  limits.QueuedDrawings = 64;
  limits.AnonymousQueuedDrawings = 64;
  scheduler.SetLimits(limits);
  // Drawings follow each other without their spacing, so each is due once queued.
  scheduler.SetStopping(true);
  struct TQueued {
    bool Anonymous, Drawing;
  };
  std::vector<TQueued> queued;
  std::vector<int> runs;
  std::set<size_t> waiting;
  std::vector<TVardokFairScheduler::TTicket> tickets;
  bool running = false;
  for (const char kind : kinds) {
    TVardokFairScheduler::TTicket ticket;
    ticket.Anonymous = kind & 4;
    ticket.Client = (ticket.Anonymous ? "a" : "user:u") + std::to_string(kind & 3);
    ticket.Drawing = kind & 8;
    ticket.Pixels = ticket.Drawing ? 1'000'000 : 0;
    if (scheduler.Admit(ticket).Status != 0) continue;
    const size_t k = queued.size();
    queued.push_back({ticket.Anonymous, ticket.Drawing});
    runs.push_back(0);
    waiting.insert(k);
    tickets.push_back(ticket);
    scheduler.Submit(ticket, [&, k] {
      if (running) abort();
      running = true;
      waiting.erase(k);
      ++runs[k];
      // The first was chosen at once, before the others came.
      if (k > 0 && queued[k].Anonymous)
        for (const size_t other : waiting)
          if (!queued[other].Anonymous && queued[other].Drawing) abort();
      scheduler.Release(tickets[k]);
      running = false;
    });
  }
  // The first request started at once; all others wait for the executor.
  while (std::function<void()> job = queue.Take()) job();
  if (queue.MostWaiting > 1) abort();
  for (const int n : runs)
    if (n != 1) abort();
}

}  // namespace

VARDOK_FUZZ_TARGET {
  fuzz::TInput in(data, size);
  QByteArray kinds;
  for (int n = in.Byte() % 49; n > 0; --n) kinds.append(char(in.Byte()));
  const uint8_t method = in.Byte();
  TVardokWebRequest request;
  request.SetMethod(method & 1 ? QStringLiteral("POST") : QStringLiteral("GET"));
  request.SetPathInfo(in.Text());
  for (const QString& field : QString::fromUtf8(in.Rest()).split(QLatin1Char('&'), Qt::SkipEmptyParts))
    request.QueryFieldsRef().append(field);
  fuzz::Run([&] {
    CheckClassification(request);
    CheckOrder(kinds);
  });
}
