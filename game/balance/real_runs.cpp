/*
 * Plays balancing sessions of the real game and sums them up. planSessions cuts the requested runs
 * into numbered sessions, playReal forks a worker for each, and the worker plays it through
 * playSession. Figures come back over a pipe as JSON lines, written by toJsonLine and read by
 * parseJsonLine, so those two must agree on every key. The parent collects the lines, writes the
 * output file and sorts the result; printSummary relies on that order.
 */
#include "game/balance/real_runs.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <thread>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "game/content/app_options.h"
#include "game/content/game_app.h"
#include "game/profile/player_profile.h"

namespace Balance {

namespace {

auto log() { return zk::log::get("balance"); }

}  // namespace

int defaultJobs() {
  if (const char* env = std::getenv("JOBS"); env && *env) {
    int j = std::atoi(env);
    // atoi gives 0 for text that is not a number, so JOBS=abc or JOBS=0 falls through to the core
    // count.
    if (j > 0) return j;
  }
  // hardware_concurrency may return 0 when the count is unknown.
  return std::max(1u, std::thread::hardware_concurrency());
}

std::string toJsonLine(const RunFigures& f) {
  nlohmann::ordered_json j = {
      {"seed", f.seed},
      {"session", f.session},
      {"run", f.run},
      {"distance", f.distance},
      {"reward", f.reward},
      {"levels",
       {{"speed", f.speedLevel}, {"acceleration", f.accelerationLevel}, {"offlineEarning", f.offlineEarningLevel}}},
      {"gameTime", f.gameTime}};
  // dump without an indent keeps the object on one line, so a newline can end each record.
  return j.dump();
}

std::optional<RunFigures> parseJsonLine(std::string_view line) {
  auto j = nlohmann::json::parse(line, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  // at and get throw on a missing key or a wrong type, so a line is taken whole or not at all.
  try {
    RunFigures f;
    f.seed = j.at("seed").get<uint32_t>();
    f.session = j.at("session").get<int>();
    f.run = j.at("run").get<int>();
    f.distance = j.at("distance").get<double>();
    f.reward = j.at("reward").get<int64_t>();
    const auto& levels = j.at("levels");
    f.speedLevel = levels.at("speed").get<int>();
    f.accelerationLevel = levels.at("acceleration").get<int>();
    f.offlineEarningLevel = levels.at("offlineEarning").get<int>();
    f.gameTime = j.at("gameTime").get<double>();
    return f;
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
}

std::vector<SessionPlan> planSessions(const RealRunOptions& o) {
  std::vector<SessionPlan> plan;
  const int perSession = std::max(1, o.sessionRuns);
  // Rounds up, so a remainder gets its own shorter session: 50 runs at 20 each are (50 + 19) / 20
  // = 3 sessions of 20, 20 and 10.
  const int sessions = (std::max(0, o.runs) + perSession - 1) / perSession;
  const int count = std::max(1, o.shardCount);
  for (int s = 0; s < sessions; s++) {
    // Sessions keep their overall number in every shard, so seeds do not depend on the split. With
    // two shards the first takes 0, 2, 4 and the second 1, 3; an index outside 1..count gives an
    // empty plan.
    if (s % count != o.shardIndex - 1) continue;
    plan.push_back({s, std::min(perSession, o.runs - s * perSession)});
  }
  return plan;
}

void playSession(const RealRunOptions& o, const SessionPlan& s, const std::filesystem::path& dataDir,
                 const std::function<void(const RunFigures&)>& report) {
  std::error_code ec;
  std::filesystem::remove_all(dataDir, ec);
  zarnok::AppOptions a;
  a.headless = true;
  a.autoplay = true;
  a.quiet = true;
  a.runs = s.runs;
  // At 1/60 s a frame this is 18,000 frames, or five game minutes, per run: 360,000 frames for 20
  // runs.
  a.frames = uint64_t(60) * 60 * 5 * uint64_t(s.runs);  // a bound far above any session
  a.seed = o.seed + uint32_t(s.session);
  a.skill = o.skill;
  a.shopStrategy = o.strategy;
  a.dataDir = dataDir;
  // The callback goes into the options before the game exists, so it reaches the game through this
  // pointer, set after construction.
  zarnok::GameApp* app = nullptr;
  double lastEnd = 0;
  a.onRun = [&](int run, float distance, int64_t reward) {
    using PlayerControl::PlayerProfile;
    RunFigures f;
    f.seed = a.seed;
    f.session = s.session;
    f.run = run;
    f.distance = distance;
    f.reward = reward;
    f.speedLevel = PlayerProfile::GetUpgradeLevel("speed");
    f.accelerationLevel = PlayerProfile::GetUpgradeLevel("acceleration");
    f.offlineEarningLevel = PlayerProfile::GetUpgradeLevel("offlineEarning");
    const double now = app ? app->world().time().time : 0;
    // The world clock runs on through the session, so the previous end is taken off: runs ending
    // at 40 s and 95 s took 40 s and 55 s.
    f.gameTime = now - lastEnd;
    lastEnd = now;
    report(f);
  };
  zarnok::GameApp game(a);
  app = &game;
  game.runHeadless([] { return true; });
  if (game.runsFinished() < s.runs)
    log()->error("session {} (seed {}) played {} of its {} runs", s.session, a.seed, game.runsFinished(), s.runs);
  std::filesystem::remove_all(dataDir, ec);
}

namespace {

std::filesystem::path freshWorkDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "zarnok-balance-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's in tmpl, so after success tmpl is the real path.
  if (!mkdtemp(tmpl.data())) return std::filesystem::temp_directory_path() / "zarnok-balance";
  return tmpl;
}

// Writes all of `text` to a pipe, retrying short writes.
void writeAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n <= 0) return;
    done += size_t(n);
  }
}

}  // namespace

std::vector<RunFigures> playReal(const RealRunOptions& o) {
  const std::vector<SessionPlan> plan = planSessions(o);
  // Only a folder made here is removed at the end; a caller's folder stays, though each session
  // clears its own subfolder.
  const bool ownDir = o.workDir.empty();
  const std::filesystem::path work = ownDir ? freshWorkDir() : o.workDir;
  std::filesystem::create_directories(work);
  std::vector<RunFigures> all;
  std::ofstream out;
  if (!o.out.empty()) {
    out.open(o.out);
    if (!out) log()->error("{}: cannot write the run lines", o.out.string());
  }
  auto collect = [&](const RunFigures& f) {
    all.push_back(f);
    if (out) out << toJsonLine(f) << '\n';
  };
  // No more workers than sessions: 5 sessions on 16 cores use 5. The inner max keeps the upper
  // bound at 1 for an empty plan, as clamp needs low <= high.
  const int jobs = std::clamp(o.jobs > 0 ? o.jobs : defaultJobs(), 1, std::max<int>(1, int(plan.size())));
  // One child process per session, at most `jobs` at a time, each forked from this process before it has run
  // any game: a session starts from a clean copy (the game's process-wide state would build up over sessions
  // played one after another in one process, and slow the later ones), and a long session holds back no other.
  std::fflush(stdout);
  // Text still buffered at a fork would be copied into the child and printed again by its
  // fflush(nullptr).
  std::fflush(stderr);
  // fd turns -1 once the session's pipe has ended; pending keeps an unfinished line between reads.
  struct Child {
    pid_t pid = -1;
    int fd = -1;
    std::string pending;
  };
  std::vector<Child> children;
  size_t next = 0;
  auto startNext = [&] {
    // next moves on before anything can fail, so a session that cannot start is logged and
    // skipped, not tried forever. The caller sees success by the growth of children.
    const SessionPlan& session = plan[next++];
    int fds[2];
    if (pipe(fds) != 0) {
      log()->error("cannot open a pipe for session {}", session.session);
      return;
    }
    const pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      for (auto& other : children)
        if (other.fd >= 0) close(other.fd);
      zk::log::setLevel(spdlog::level::warn);
      playSession(o, session, work / fmt::format("session-{}", session.session),
                  [&](const RunFigures& f) { writeAll(fds[1], toJsonLine(f) + "\n"); });
      close(fds[1]);
      std::fflush(nullptr);
      // The child must end here: going on would take it into the parent's loop with its own copies
      // of children and out.
      _exit(0);
    }
    // While a copy of the write end is open, read never reports the end of the pipe. Closing it
    // before the next fork also keeps later children from inheriting one.
    close(fds[1]);
    if (pid < 0) {
      log()->error("cannot start session {}", session.session);
      close(fds[0]);
      return;
    }
    children.push_back({pid, fds[0], {}});
  };
  std::vector<pollfd> polls;
  for (;;) {
    size_t running = 0;
    for (const Child& c : children) running += c.fd >= 0 ? 1 : 0;
    while (running < size_t(jobs) && next < plan.size()) {
      const size_t before = children.size();
      startNext();
      if (children.size() > before) running++;
    }
    polls.clear();
    for (auto& c : children)
      if (c.fd >= 0) polls.push_back({c.fd, POLLIN, 0});
    // The loop above fills free slots until the plan runs out, so no open pipe means no session is
    // left to start or read.
    if (polls.empty()) break;
    if (poll(polls.data(), polls.size(), -1) < 0) break;
    for (auto& c : children) {
      if (c.fd < 0) continue;
      // Matched by descriptor, not by index: polls leaves out finished children, so the positions
      // differ.
      auto it = std::find_if(polls.begin(), polls.end(), [&](const pollfd& p) { return p.fd == c.fd; });
      // A pipe whose writer has gone may report only POLLHUP; ignoring it would make poll return
      // at once, over and over.
      if (it == polls.end() || !(it->revents & (POLLIN | POLLHUP | POLLERR))) continue;
      char buf[4096];
      const ssize_t n = read(c.fd, buf, sizeof buf);
      if (n <= 0) {
        close(c.fd);
        c.fd = -1;
        int status = 0;
        // Collects the exit status so no zombie is left. Runs received before an abnormal end are
        // kept.
        waitpid(c.pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
          log()->error("a session's process ended abnormally (status {})", status);
        continue;
      }
      c.pending.append(buf, size_t(n));
      // A read may stop in the middle of a line or bring several, so only the part up to a newline
      // is parsed and the rest waits for the next read.
      for (size_t nl; (nl = c.pending.find('\n')) != std::string::npos;) {
        if (auto f = parseJsonLine(std::string_view(c.pending).substr(0, nl))) collect(*f);
        c.pending.erase(0, nl + 1);
      }
    }
  }
  if (ownDir) {
    std::error_code ec;
    std::filesystem::remove_all(work, ec);
  }
  // Lines arrive in whatever order the workers finish runs, and the output file keeps that order;
  // only the returned list is sorted.
  std::sort(all.begin(), all.end(), [](const RunFigures& a, const RunFigures& b) {
    return std::pair(a.session, a.run) < std::pair(b.session, b.run);
  });
  return all;
}

double percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  // The rank is a fractional index: for 10, 20, 30, 40 and p = 25 it is 0.25 * 3 = 0.75, giving 10
  // + 10 * 0.75 = 17.5.
  const double rank = std::clamp(p, 0.0, 100.0) / 100.0 * double(values.size() - 1);
  const size_t lo = size_t(std::floor(rank));
  // At p = 100 lo is already the last index, so hi must not step past it.
  const size_t hi = std::min(values.size() - 1, lo + 1);
  return values[lo] + (values[hi] - values[lo]) * (rank - double(lo));
}

void printSummary(std::ostream& out, const std::vector<RunFigures>& runs, const Prediction& calculator) {
  std::map<int, std::vector<double>> distance, income;
  std::map<uint32_t, std::vector<const RunFigures*>> bySession;
  for (const RunFigures& f : runs) {
    distance[f.run].push_back(f.distance);
    income[f.run].push_back(double(f.reward));
    bySession[f.seed].push_back(&f);
  }
  out << fmt::format("{} runs in {} sessions\n", runs.size(), bySession.size());
  out << fmt::format("{:>4} {:>5} | {:>8} {:>8} {:>8} | {:>8} {:>8} {:>8} | {:>10} {:>10}\n", "run", "n", "dist p25",
                     "p50", "p75", "income p25", "p50", "p75", "calc dist", "calc income");
  for (const auto& [run, d] : distance) {
    const auto& r = income[run];
    // Dashes stand where there is no calculator or it has nothing for this run.
    std::string calc = fmt::format("{:>10} {:>10}", "-", "-");
    if (calculator)
      if (auto c = calculator(run)) calc = fmt::format("{:>10.0f} {:>10}", c->first, c->second);
    out << fmt::format("{:>4} {:>5} | {:>8.0f} {:>8.0f} {:>8.0f} | {:>10.0f} {:>8.0f} {:>8.0f} | {}\n", run, d.size(),
                       percentile(d, 25), percentile(d, 50), percentile(d, 75), percentile(r, 25), percentile(r, 50),
                       percentile(r, 75), calc);
  }
  // The run at which each level is first held, as the median over the sessions that reached it.
  struct Ability {
    const char* id;
    int RunFigures::*level;
  };
  for (Ability a : {Ability{"speed", &RunFigures::speedLevel}, Ability{"acceleration", &RunFigures::accelerationLevel},
                    Ability{"offlineEarning", &RunFigures::offlineEarningLevel}}) {
    std::map<int, std::vector<double>> reachedAt;
    for (const auto& [seed, list] : bySession) {
      // Needs each session's runs in ascending order. A jump credits every level passed: levels 1,
      // 1, 3 after runs 1, 2, 3 put L1 at run 1 and both L2 and L3 at run 3.
      int best = 0;
      for (const RunFigures* f : list)
        for (; best < f->*a.level; best++) reachedAt[best + 1].push_back(f->run);
    }
    std::string line = fmt::format("{} level reached at run (median):", a.id);
    if (reachedAt.empty()) line += " none";
    // The median covers only sessions that got there, so the count beside it matters: 3/20 rests
    // on three sessions.
    for (const auto& [level, at] : reachedAt)
      line += fmt::format(" L{} {:g} ({}/{})", level, percentile(at, 50), at.size(), bySession.size());
    out << line << '\n';
  }
}

}  // namespace Balance
