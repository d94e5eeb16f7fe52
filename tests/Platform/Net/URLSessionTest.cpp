/*
 * Sends real requests through URLSession to a server on the loopback interface and compares the
 * outcome with what the server's handlers sent or recorded. A test registers its routes, starts
 * the server, sends with sendSynchronously or send, and then reads the Result. An HTTP status such
 * as 500 still counts as a success; errors stand for transfers that gave no usable reply. Handlers
 * run on server threads, so what they record sits in atomics or behind a mutex. Tests of the
 * process-wide session reset the process state before and after.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Net/HTTPURLResponse.h"
#include "Platform/Net/URLError.h"
#include "Platform/Net/URLSession.h"
#include "Platform/Runtime/TaskEnvironment.h"
#include "tests/Platform/Net/LoopbackServer.h"

namespace platform {
namespace {

// The reference points into the object that reply.response owns, so it is good for as long as the
// reply lives. The local shared pointer is just the cast.
const HTTPURLResponse& httpResponse(const DataResponse& reply) {
  auto http = std::dynamic_pointer_cast<const HTTPURLResponse>(reply.response);
  EXPECT_NE(http, nullptr);
  return *http;
}

// A failed ASSERT leaves this helper but not the test that called it, which is why some callers
// test ok() again before they read the error.
void expectURLError(const Result<DataResponse>& result, long code) {
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error()->domain(), kNSURLErrorDomain);
  EXPECT_EQ(result.error()->errorCode(), code) << result.error()->localizedDescription();
}

// Pairs one server with one session of default configuration. The server is not started here: a
// test adds its routes first and then calls start(). The session is declared last, so it is also
// destroyed first.
class URLSessionTest : public ::testing::Test {
 protected:
  void TearDown() override {
    session_.reset();  // closes idle connections before the server stops
    server_.stop();
  }

  // Blocks until the transfer has ended. The server must be running, since the URL is built from
  // it at the time of the call.
  Result<DataResponse> get(std::string_view path) { return session_->sendSynchronously(URLRequest(server_.url(path))); }

  testing::LoopbackServer server_;
  // A test that needs another configuration replaces this pointer, and TearDown then releases the
  // replacement.
  std::shared_ptr<URLSession> session_ = URLSession::make();
};

TEST_F(URLSessionTest, EveryReplyStatusComesBackAsAResponse) {
  struct Case {
    int status;
    std::string body;
  };
  // 204 and 304 have empty bodies because HTTP allows none with these statuses.
  const Case cases[] = {{200, "ok"}, {201, "created"}, {204, ""}, {304, ""}, {400, "bad"}, {500, "boom"}};
  // Handlers own what they read: the socket round trip that orders them is invisible to TSan.
  server_.routes().Get(R"(/status/(\d+))", [cases](const httplib::Request& request, httplib::Response& response) {
    // The first capture group is the number in the path: "/status/304" gives 304, which picks the
    // fourth case.
    const int status = std::stoi(request.matches[1]);
    for (const auto& c : cases) {
      if (c.status != status) continue;
      response.status = status;
      response.set_header("ETag", "\"v1\"");
      // A Location on a 304 must not make curl follow it or drop the reply.
      if (status == 304) response.set_header("Location", "/status/200");
      if (!c.body.empty()) response.set_content(c.body, "text/plain");
    }
  });
  server_.start();

  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    const std::string path = "/status/" + std::to_string(c.status);
    const auto result = get(path);
    ASSERT_TRUE(result.ok()) << result.error()->localizedDescription();
    const auto& response = httpResponse(*result);
    EXPECT_EQ(response.statusCode(), c.status);
    EXPECT_EQ(stringOf(result->data), c.body);
    // With no redirect followed, the response carries the URL that was asked for, even for the 304
    // with a Location.
    EXPECT_EQ(response.url(), server_.url(path));
    // The name is looked up without regard to case, and the quotes belong to the ETag's value.
    EXPECT_EQ(response.value("etag"), "\"v1\"");
  }
}

TEST_F(URLSessionTest, HeadersTravelBothWays) {
  std::mutex mutex;
  httplib::Headers received;
  server_.routes().Get("/headers", [&](const httplib::Request& request, httplib::Response& response) {
    {
      std::lock_guard lock(mutex);
      received = request.headers;
    }
    response.set_header("X-Reply-Token", "t-1");
    // Two entries under one name go out as two header lines. The client has to join them in order,
    // which gives "a, b" below.
    response.headers.emplace("X-Multi", "a");
    response.headers.emplace("X-Multi", "b");
    response.set_content("{}", "application/json");
  });
  server_.start();

  URLRequest request(server_.url("/headers"));
  request.setValue("key-123", "Kivo-App-Key");
  request.setValue("1.1.46-beta", "Sdk-Version");
  const auto result = session_->sendSynchronously(request);
  ASSERT_TRUE(result.ok()) << result.error()->localizedDescription();

  std::lock_guard lock(mutex);
  // Tells a header that was not sent (nullopt) from one sent with an empty value. It reads
  // `received`, so the mutex must be held, as it is here.
  auto sent = [&](const std::string& name) {
    auto it = received.find(name);
    return it == received.end() ? std::optional<std::string>() : it->second;
  };
  EXPECT_EQ(sent("Kivo-App-Key"), "key-123");
  EXPECT_EQ(sent("Sdk-Version"), "1.1.46-beta");
  // A GET without a body must not gain headers that its caller did not set, apart from the
  // platform's own User-Agent.
  EXPECT_EQ(sent("Content-Type"), std::nullopt);
  EXPECT_EQ(sent("Expect"), std::nullopt);
  EXPECT_TRUE(sent("User-Agent").value_or("").starts_with("KivoPlatform/")) << sent("User-Agent").value_or("");

  const auto& response = httpResponse(*result);
  EXPECT_EQ(response.value("x-reply-token"), "t-1");
  EXPECT_EQ(response.value("X-REPLY-TOKEN"), "t-1");
  EXPECT_EQ(response.value("Content-Type"), "application/json");
  EXPECT_EQ(response.value("x-multi"), "a, b");
}

TEST_F(URLSessionTest, PostSendsItsBodyByteForByte) {
  std::mutex mutex;
  std::string method, contentType;
  server_.routes().Post("/analytics/events", [&](const httplib::Request& request, httplib::Response& response) {
    {
      std::lock_guard lock(mutex);
      method = request.method;
      contentType = request.get_header_value("Content-Type");
    }
    response.status = 201;
    // The body is echoed, so one comparison at the client covers both directions.
    response.set_content(request.body, "application/octet-stream");
  });
  server_.start();

  Bytes body(200 * 1024);  // several reads on both sides, with NUL bytes inside
  // Multiples of 7 cut to a byte: 0, 7, 14 and so on, with i = 37 giving 259 - 256 = 3. As 7 is
  // odd, every 256 bytes hold each byte value once, including NUL, CR and LF. A body cut at a NUL
  // or with changed line ends would not compare equal.
  for (std::size_t i = 0; i < body.size(); ++i) body[i] = static_cast<std::uint8_t>(i * 7);
  URLRequest request(server_.url("/analytics/events"));
  request.httpMethod = "POST";
  request.setValue("application/json", "Content-Type");
  request.httpBody = body;
  const auto result = session_->sendSynchronously(request);

  ASSERT_TRUE(result.ok()) << result.error()->localizedDescription();
  EXPECT_EQ(httpResponse(*result).statusCode(), 201);
  EXPECT_EQ(result->data, body);
  std::lock_guard lock(mutex);
  EXPECT_EQ(method, "POST");
  EXPECT_EQ(contentType, "application/json");
}

TEST_F(URLSessionTest, RedirectsAreFollowedAsThePlatformDoes) {
  // Puts the method and body that arrived into the reply, so one string shows what the redirect
  // did to both.
  auto landing = [](const httplib::Request& request, httplib::Response& response) {
    response.set_content(request.method + ":" + request.body, "text/plain");
  };
  // Both methods are routed, so a request that lands with the wrong one shows up as wrong text and
  // not as a 404.
  server_.routes().Get("/landing", landing).Post("/landing", landing);
  auto redirect = [](const httplib::Request& request, httplib::Response& response) {
    // The status to redirect with comes from the path: "/to/307" answers 307.
    response.set_redirect("/landing", std::stoi(request.matches[1]));
  };
  server_.routes().Get(R"(/to/(\d+))", redirect).Post(R"(/to/(\d+))", redirect);
  server_.routes().Get(
      "/loop", [](const httplib::Request&, httplib::Response& response) { response.set_redirect("/loop", 302); });
  server_.start();

  struct Case {
    int status;
    std::string method;
    std::string landed;
  };
  // 302 and 303 turn a POST into a GET and drop its body, so the landing page sees "GET:". 307 and
  // 308 repeat the request as it was, which gives "POST:{}".
  const Case cases[] = {
      {301, "GET", "GET:"},  {302, "GET", "GET:"},     {302, "POST", "GET:"},
      {303, "POST", "GET:"}, {307, "POST", "POST:{}"}, {308, "POST", "POST:{}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.status) + " " + c.method);
    URLRequest request(server_.url("/to/" + std::to_string(c.status)));
    request.httpMethod = c.method;
    if (c.method == "POST") request.httpBody = bytesOf("{}");
    const auto result = session_->sendSynchronously(request);
    ASSERT_TRUE(result.ok()) << result.error()->localizedDescription();
    EXPECT_EQ(httpResponse(*result).statusCode(), 200);
    // The response describes the last hop: its URL is the landing page, and the Location of the
    // redirect before it must not show through.
    EXPECT_EQ(httpResponse(*result).url(), server_.url("/landing"));
    EXPECT_EQ(httpResponse(*result).value("Location"), std::nullopt);
    EXPECT_EQ(stringOf(result->data), c.landed);
  }

  // This route points to itself, so the transfer ends when the client gives up counting, with an
  // error and not with the last 302.
  expectURLError(get("/loop"), kNSURLErrorHTTPTooManyRedirects);
}

TEST_F(URLSessionTest, CredentialsStayWithTheirOriginOnRedirect) {
  // A second server on the same host has another port, which is enough to make it another origin.
  testing::LoopbackServer elsewhere;
  std::mutex mutex;
  httplib::Headers received;
  elsewhere.routes().Get("/landing", [&](const httplib::Request& request, httplib::Response&) {
    std::lock_guard lock(mutex);
    // Keeps what arrived after the redirect, so the checks see the headers as the other origin saw
    // them.
    received = request.headers;
  });
  elsewhere.start();
  server_.routes().Get("/away",
                       [target = elsewhere.urlText("/landing")](const httplib::Request&, httplib::Response& response) {
                         response.set_redirect(target, 302);
                       });
  server_.start();

  URLRequest request(server_.url("/away"));
  request.setValue("Bearer secret", "Authorization");
  request.setValue("session=1", "Cookie");
  request.setValue("trace-123", "X-Trace");
  const auto result = session_->sendSynchronously(request);
  ASSERT_TRUE(result.ok()) << result.error()->localizedDescription();
  EXPECT_EQ(httpResponse(*result).url(), elsewhere.url("/landing"));

  std::lock_guard lock(mutex);
  // Authorization and Cookie are dropped on the way to the other origin, while a plain custom
  // header such as X-Trace goes along.
  EXPECT_EQ(received.count("Authorization"), 0u);
  EXPECT_EQ(received.count("Cookie"), 0u);
  EXPECT_EQ(received.count("X-Trace"), 1u);
  // `elsewhere` is local and goes away before TearDown runs, so the session and its connection to
  // it are released here.
  session_.reset();
}

TEST_F(URLSessionTest, ARequestBoundToItsOriginGetsARedirectElsewhereBackUnfollowed) {
  testing::LoopbackServer elsewhere;
  std::atomic<int> reachedElsewhere = 0;
  elsewhere.routes().Get("/landing", [&](const httplib::Request&, httplib::Response&) { ++reachedElsewhere; });
  elsewhere.start();
  // A copy for the server's threads: nothing they read may live on this test's stack.
  const std::string elsewhereLanding = elsewhere.urlText("/landing");
  server_.routes().Get("/landing", [](const httplib::Request&, httplib::Response& response) {
    response.set_content("home", "text/plain");
  });
  server_.routes().Get(
      "/home", [](const httplib::Request&, httplib::Response& response) { response.set_redirect("/landing", 307); });
  server_.routes().Get(R"(/away/(\d))", [this, elsewhereLanding](const httplib::Request& request,
                                                                 httplib::Response& response) {
    // The same server under another name is another origin too.
    response.set_redirect(request.matches[1] == "0" ? elsewhereLanding : server_.urlText("/landing", "localhost"), 302);
  });
  server_.start();

  // In the order of the digit in the path: /away/0 leads to the other server, /away/1 to this one
  // under the name localhost.
  const std::string targets[] = {elsewhereLanding, server_.urlText("/landing", "localhost")};
  for (std::size_t i = 0; i < 2; ++i) {
    const std::string& target = targets[i];
    SCOPED_TRACE(target);
    URLRequest request(server_.url("/away/" + std::to_string(i)));
    // With this off, a redirect to another origin is handed back as the reply, so the app key set
    // below does not travel there.
    request.followsRedirectsToOtherOrigins = false;
    request.setValue("key-123", "Kivo-App-Key");
    const auto result = session_->sendSynchronously(request);
    ASSERT_TRUE(result.ok()) << result.error()->localizedDescription();
    EXPECT_EQ(httpResponse(*result).statusCode(), 302);
    // The Location is kept, so the caller can see where the redirect pointed and decide for
    // itself.
    EXPECT_EQ(httpResponse(*result).value("Location"), target);
  }
  EXPECT_EQ(reachedElsewhere, 0);

  // A relative Location stays within the origin, so the same setting must not stop this redirect.
  URLRequest home(server_.url("/home"));
  home.followsRedirectsToOtherOrigins = false;
  const auto result = session_->sendSynchronously(home);
  ASSERT_TRUE(result.ok()) << result.error()->localizedDescription();
  EXPECT_EQ(stringOf(result->data), "home") << "a redirect within the origin is followed";
}

TEST_F(URLSessionTest, LaterTransfersReuseTheConnection) {
  std::mutex mutex;
  std::set<int> clientPorts;
  server_.routes().Get("/ping", [&](const httplib::Request& request, httplib::Response& response) {
    std::lock_guard lock(mutex);
    // A new TCP connection would come from another client port, so the number of distinct ports
    // stands for the number of connections.
    clientPorts.insert(request.remote_port);
    response.set_content("pong", "text/plain");
  });
  server_.start();

  // One after the other: each reply is complete before the next request, so its connection is free
  // to be used again.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(get("/ping").ok());
  std::lock_guard lock(mutex);
  EXPECT_EQ(clientPorts.size(), 1u);
}

TEST_F(URLSessionTest, DescriptionShowsURLStatusAndHeaders) {
  server_.routes().Get("/fail", [](const httplib::Request&, httplib::Response& response) {
    response.status = 500;
    response.set_header("X-Request-Id", "r-42");
  });
  server_.start();

  const auto result = get("/fail");
  ASSERT_TRUE(result.ok());
  const std::string text = result->response->description();
  EXPECT_NE(text.find(server_.urlText("/fail")), std::string::npos) << text;
  EXPECT_NE(text.find("Status Code: 500"), std::string::npos) << text;
  EXPECT_NE(text.find("\"X-Request-Id\": \"r-42\""), std::string::npos) << text;
  // The description has to stay on one line, headers included.
  EXPECT_EQ(text.find('\n'), std::string::npos) << text;
}

TEST_F(URLSessionTest, TransportFailuresAreURLLoadingErrors) {
  std::atomic<int> requests = 0;
  server_.routes().Get("/never", [&](const httplib::Request&, httplib::Response&) { ++requests; });
  server_.start();
  testing::LoopbackServer closed;
  closed.start();
  // Read while the server still runs. Once it has stopped, nothing listens on this port, so a
  // connection to it is refused.
  const int closedPort = closed.port();
  closed.stop();

  struct Case {
    std::string name;
    URLRequest request;
    long code;
    std::string description;
  };
  URLRequest injected(server_.url("/never"));
  // Sent as it stands, the line break would end this header and begin a second one, X-Injected.
  // The request has to fail as a bad URL before anything is sent.
  injected.setValue("k\r\nX-Injected: 1", "Kivo-App-Key");
  // Each case fails at a different step, from the check of the request to the connection. The name
  // under .invalid cannot resolve, as that top-level domain is reserved for this.
  const Case cases[] = {
      {"refused", URLRequest(*URL::fromString("http://127.0.0.1:" + std::to_string(closedPort) + "/")),
       kNSURLErrorCannotConnectToHost, "Could not connect to the server."},
      {"no such host", URLRequest(*URL::fromString("http://kivo-backend.invalid/api/v1/sdk/init")),
       kNSURLErrorCannotFindHost, "A server with the specified hostname could not be found."},
      {"unsupported scheme", URLRequest(*URL::fromString("ftp://127.0.0.1/file")), kNSURLErrorUnsupportedURL,
       "unsupported URL"},
      {"header with a line break", injected, kNSURLErrorBadURL, "bad URL"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto result = session_->sendSynchronously(c.request);
    expectURLError(result, c.code);
    if (!result.ok()) {
      EXPECT_EQ(result.error()->localizedDescription(), c.description);
    }
  }
  // The request with the line break is the one aimed at this route, so zero shows that it did not
  // reach the server.
  EXPECT_EQ(requests, 0);
}

TEST_F(URLSessionTest, ReplyThatTakesTooLongTimesOut) {
  // Held by the handler, which finishes on a server thread after the client gave up.
  struct Gate {
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
  };
  auto gate = std::make_shared<Gate>();
  server_.routes().Get("/slow", [gate](const httplib::Request&, httplib::Response& response) {
    std::unique_lock lock(gate->mutex);
    // The condition is checked before waiting and after each wake-up, so a gate that is already
    // open or a spurious wake-up does no harm.
    gate->opened.wait(lock, [&] { return gate->open; });
    response.set_content("late", "text/plain");
  });
  server_.start();

  URLRequest request(server_.url("/slow"));
  // In seconds. The gate stays shut until the call returns, so the reply cannot arrive in time.
  request.timeoutInterval = 0.3;
  const auto result = session_->sendSynchronously(request);
  {
    // Opened before the results are checked and before TearDown stops the server, because the
    // handler holds a server thread until then.
    std::lock_guard lock(gate->mutex);
    gate->open = true;
  }
  gate->opened.notify_all();

  expectURLError(result, kNSURLErrorTimedOut);
  EXPECT_EQ(result.error()->localizedDescription(), "The request timed out.");
}

// `inflated` zero bytes in gzip, made a piece at a time: a few hundred times smaller on the wire.
std::string gzipOfZeros(std::size_t inflated) {
  z_stream stream{};
  // 15 is the largest window, and adding 16 makes zlib write a gzip header and trailer in place of
  // its own.
  EXPECT_EQ(deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY), Z_OK);
  const std::string zeros(std::size_t{1} << 20, '\0');
  std::string gzip;
  char out[1 << 16];
  // `<=` gives one extra round with an empty piece, which writes the end of the stream. For 2.5
  // MiB the pieces are 1, 1, 0.5 and 0 MiB; the last adds 1 to `fed` and ends the loop. For 0
  // bytes there is just the closing round.
  for (std::size_t fed = 0; fed <= inflated;) {
    const std::size_t piece = std::min(zeros.size(), inflated - fed);
    fed += piece == 0 ? 1 : piece;  // the last round finishes the stream
    // Each piece starts again at the front of the same zeros. The cast is there for zlib's
    // non-const pointer; deflate does not write to its input.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
    stream.avail_in = static_cast<uInt>(piece);
    // A completely filled buffer may mean that more output is waiting, so deflate is called again
    // until it leaves room.
    do {
      stream.next_out = reinterpret_cast<Bytef*>(out);
      stream.avail_out = sizeof out;
      deflate(&stream, piece == 0 ? Z_FINISH : Z_NO_FLUSH);
      gzip.append(out, sizeof out - stream.avail_out);
    } while (stream.avail_out == 0);
  }
  deflateEnd(&stream);
  return gzip;
}

// A gigabyte sent a mebibyte at a time until the client goes. Providers run on after the client
// has gone, so they share this with the test.
struct Flood {
  static constexpr std::size_t kSize = std::size_t{1} << 30;
  const std::string chunk = std::string(std::size_t{1} << 20, 'x');
  // Bytes that the sink accepted, counted apart for the two routes so that each can have its own
  // bound.
  std::atomic<std::size_t> sentDeclared = 0, sentUndeclared = 0;

  // Adds a chunk to the count after its write succeeded, and returns false at the first failed
  // write, which makes the server drop the transfer. A full run is 1024 chunks of 1 MiB. The count
  // lives outside the call, so a later call would go on from where this one ended.
  bool send(httplib::DataSink& sink, std::atomic<std::size_t>& sent) const {
    for (; sent < kSize; sent += chunk.size()) {
      if (!sink.write(chunk.data(), chunk.size())) return false;
    }
    return true;
  }
};

TEST_F(URLSessionTest, AReplyBodyPastTheLimitFailsWithoutBeingReadWhole) {
  // Inflated bytes count: a body of the limit once inflated is read, one byte more is not.
  const std::string atTheLimit = gzipOfZeros(kMaximumReplyBodySize);
  const std::string pastTheLimit = gzipOfZeros(kMaximumReplyBodySize + 1);
  // Shows that the reply is small on the wire, so its failure below has to come from counting
  // inflated bytes.
  ASSERT_LT(pastTheLimit.size(), std::size_t{1} << 20);
  server_.routes().Get(R"(/inflating/(\w+))", [&](const httplib::Request& request, httplib::Response& response) {
    response.set_header("Content-Encoding", "gzip");
    response.set_content(request.matches[1] == "at" ? atTheLimit : pastTheLimit, "application/json");
  });
  // A gigabyte, with its length declared or not.
  auto flood = std::make_shared<Flood>();
  server_.routes().Get("/declared", [flood](const httplib::Request&, httplib::Response& response) {
    response.set_content_provider(
        Flood::kSize, "text/plain",
        [flood](std::size_t, std::size_t, httplib::DataSink& sink) { return flood->send(sink, flood->sentDeclared); });
  });
  server_.routes().Get("/undeclared", [flood](const httplib::Request&, httplib::Response& response) {
    response.set_chunked_content_provider("text/plain", [flood](std::size_t, httplib::DataSink& sink) {
      if (!flood->send(sink, flood->sentUndeclared)) return false;
      // A chunked body has no length to tell its end, so the provider has to say when it is
      // finished.
      sink.done();
      return true;
    });
  });
  server_.start();

  // The limit is inclusive: a body of exactly that size is returned whole.
  const auto read = get("/inflating/at");
  ASSERT_TRUE(read.ok()) << read.error()->localizedDescription();
  EXPECT_EQ(read->data.size(), kMaximumReplyBodySize);
  for (const char* path : {"/inflating/past", "/declared", "/undeclared"}) {
    SCOPED_TRACE(path);
    const auto result = get(path);
    expectURLError(result, kNSURLErrorDataLengthExceedsMaximum);
    if (!result.ok()) {
      EXPECT_EQ(result.error()->localizedDescription(), "resource exceeds maximum size");
    }
  }
  // Read no further than the limit, give or take what the sockets hold and what the server writes
  // before it sees the connection closed (more on a slow, instrumented build): not the gigabyte.
  session_.reset();
  server_.stop();  // and with it the providers
  // A declared length lets the client refuse before it reads the body, so this bound lies below
  // the limit itself. Without one the client has to count as it reads, so the bound there is
  // looser: a quarter of the gigabyte, 256 MiB.
  EXPECT_LT(flood->sentDeclared, kMaximumReplyBodySize / 2);
  EXPECT_LT(flood->sentUndeclared, Flood::kSize / 4);
}

TEST_F(URLSessionTest, SendCompletesOnceOnABackgroundThread) {
  server_.routes().Get("/sdk/init", [](const httplib::Request&, httplib::Response& response) {
    response.set_content(R"({"feeRate":0.3})", "application/json");
  });
  server_.start();

  std::promise<std::pair<std::thread::id, Result<DataResponse>>> done;
  std::atomic<int> calls = 0;
  // The callback refers to locals of this test. Waiting on the future below keeps them alive until
  // it has delivered its result.
  session_->send(URLRequest(server_.url("/sdk/init")), [&](Result<DataResponse> result) {
    // A second set_value would throw on the session's thread, so a repeated call is just counted
    // and left for the check on `calls` to report.
    if (++calls == 1) done.set_value({std::this_thread::get_id(), std::move(result)});
  });
  auto [thread, result] = done.get_future().get();

  EXPECT_NE(thread, std::this_thread::get_id());
  ASSERT_TRUE(result.ok()) << result.error()->localizedDescription();
  EXPECT_EQ(stringOf(result->data), R"({"feeRate":0.3})");
  EXPECT_EQ(calls, 1);
}

TEST_F(URLSessionTest, ConcurrentSendsThroughTheSharedSession) {
  // Starts from a fresh shared session, so neither settings nor connections from an earlier test
  // play a part.
  TaskEnvironment::resetProcessState();
  server_.routes().Get(R"(/echo/(\w+))", [](const httplib::Request& request, httplib::Response& response) {
    response.set_content(request.matches[1], "text/plain");
  });
  server_.start();

  constexpr int kThreads = 6;
  constexpr int kPerThread = 8;
  std::mutex mutex;
  std::vector<std::string> failures;
  // 6 * 8 = 48 asynchronous replies are awaited, next to the same number of synchronous ones that
  // the threads wait for themselves.
  int asyncPending = kThreads * kPerThread;
  std::condition_variable asyncDone;
  // Compares first and takes the lock just to record a failure. It locks the mutex itself, so it
  // must not be called with the mutex held.
  auto check = [&](const std::string& expected, const Result<DataResponse>& result) {
    const bool good = result.ok() && stringOf(result->data) == expected;
    std::lock_guard lock(mutex);
    if (!good)
      failures.push_back(expected + ": " +
                         (result.ok() ? stringOf(result->data) : result.error()->localizedDescription()));
  };

  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // `t` is copied because the loop changes it while the threads run. The rest is shared by
    // reference and outlives them.
    threads.emplace_back([&, t] {
      for (int i = 0; i < kPerThread; ++i) {
        // Each request asks for its own text, such as "s2x5" or "a2x5", so a reply handed to the
        // wrong caller is noticed.
        const std::string sync = "s" + std::to_string(t) + "x" + std::to_string(i);
        check(sync, URLSession::shared()->sendSynchronously(URLRequest(server_.url("/echo/" + sync))));
        const std::string async = "a" + std::to_string(t) + "x" + std::to_string(i);
        URLSession::shared()->send(URLRequest(server_.url("/echo/" + async)), [&, async](Result<DataResponse> result) {
          check(async, result);
          // Taken after check() has let go of the same mutex. Notifying while it is held keeps the
          // waiting test from returning, and destroying the condition variable, in the middle of
          // the call.
          std::lock_guard lock(mutex);
          if (--asyncPending == 0) asyncDone.notify_all();
        });
      }
    });
  }
  // Joining shows that every send has been issued, not that every callback has run; the wait below
  // covers those.
  for (auto& thread : threads) thread.join();
  std::unique_lock lock(mutex);
  asyncDone.wait(lock, [&] { return asyncPending == 0; });
  // The message is built only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(failures.empty()) << failures.size() << " failed, first: " << failures.front();
  lock.unlock();
  TaskEnvironment::resetProcessState();
}

TEST_F(URLSessionTest, ObserverSeesEveryTransferAsItEnded) {
  server_.routes().Post("/analytics/events",
                        [](const httplib::Request&, httplib::Response& response) { response.status = 500; });
  server_.start();
  testing::LoopbackServer closed;
  closed.start();
  // Taken while the server runs, for its port; after stop() the same URL leads to a refused
  // connection.
  const URL unreachable = closed.url("/sdk/init");
  closed.stop();

  struct Seen {
    std::string url;
    std::string method;
    // Holds either kind of outcome: HTTP statuses are positive and URL error codes negative, so
    // the two cannot be confused.
    long statusOrErrorCode;
  };
  std::mutex mutex;
  std::vector<Seen> seen;
  // Replaces the fixture's session, since the observer is part of the configuration a session is
  // made with. It may be called on another thread than the test's, so the list is locked.
  session_ = URLSession::make({.transferObserver = [&](const URLRequest& request, const Result<DataResponse>& outcome) {
    const long code = outcome ? std::dynamic_pointer_cast<const HTTPURLResponse>(outcome->response)->statusCode()
                              : outcome.error()->errorCode();
    std::lock_guard lock(mutex);
    seen.push_back({request.url.absoluteString(), request.httpMethod, code});
  }});

  URLRequest upload(server_.url("/analytics/events"));
  upload.httpMethod = "POST";
  upload.httpBody = bytesOf("{}");
  // The synchronous transfer is over before the asynchronous one begins, which fixes the order of
  // the two entries in `seen`.
  const auto refused = session_->sendSynchronously(upload);
  std::promise<Result<DataResponse>> done;
  session_->send(URLRequest(unreachable), [&](Result<DataResponse> result) { done.set_value(std::move(result)); });
  const auto failed = done.get_future().get();

  ASSERT_TRUE(refused.ok());
  EXPECT_EQ(httpResponse(*refused).statusCode(), 500);  // the outcome itself is untouched
  expectURLError(failed, kNSURLErrorCannotConnectToHost);
  std::lock_guard lock(mutex);
  // Nothing waits for the observer here, so it must have been called before the caller received
  // the outcome.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].url, server_.urlText("/analytics/events"));
  EXPECT_EQ(seen[0].method, "POST");
  EXPECT_EQ(seen[0].statusOrErrorCode, 500);
  EXPECT_EQ(seen[1].url, unreachable.absoluteString());
  EXPECT_EQ(seen[1].statusOrErrorCode, kNSURLErrorCannotConnectToHost);
}

// Needs no server, so it does without the fixture. No request is sent, and the path just serves as
// a value to recognise.
TEST(URLSessionSharedTest, ConfigurationIsTakenOnlyBeforeFirstUse) {
  TaskEnvironment::resetProcessState();
  EXPECT_TRUE(URLSession::configureShared({.additionalCAFile = "/etc/kivo/dev-ca.pem"}));
  const auto shared = URLSession::shared();
  EXPECT_EQ(shared->configuration().additionalCAFile, "/etc/kivo/dev-ca.pem");
  // The call to shared() above made the session, so a later configuration is turned down and the
  // same object with its old settings stays in place.
  EXPECT_FALSE(URLSession::configureShared({}));
  EXPECT_EQ(URLSession::shared(), shared);
  EXPECT_EQ(URLSession::shared()->configuration().additionalCAFile, "/etc/kivo/dev-ca.pem");
  TaskEnvironment::resetProcessState();
}

}  // namespace
}  // namespace platform
