#include "tests/print/local_cups.h"

#include <cups/cups.h>
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace fs = std::filesystem;

namespace {

const char kBackendSettings[] = "/etc/cups/cups-pdf.conf";
const char kPpd[] = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";
const char kQueue[] = "PDF";

void Write(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

std::string SchedulerProgram() {
  return fs::exists("/usr/sbin/cupsd") ? "/usr/sbin/cupsd" : "cupsd";
}

// Output to the log file, the command through the path.
[[noreturn]] void Exec(const std::vector<std::string>& command, const std::string& log) {
  const int file = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  if (file >= 0) {
    dup2(file, STDOUT_FILENO);
    dup2(file, STDERR_FILENO);
    close(file);
  }
  std::vector<char*> arguments;
  for (const std::string& argument : command)
    arguments.push_back(const_cast<char*>(argument.c_str()));
  arguments.push_back(nullptr);
  execvp(arguments[0], arguments.data());
  _exit(127);
}

}  // namespace

LocalCups::LocalCups(Queues queues) {
  if (!Start(queues)) return;
  setenv("CUPS_SERVER", socket_.c_str(), 1);
  cupsSetServer(socket_.c_str());
}

LocalCups::~LocalCups() {
  if (scheduler_ > 0) {
    kill(scheduler_, SIGTERM);
    for (int wait = 0; wait < 100 && waitpid(scheduler_, nullptr, WNOHANG) == 0; ++wait) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (kill(scheduler_, 0) == 0) {
      kill(scheduler_, SIGKILL);
      waitpid(scheduler_, nullptr, 0);
    }
  }
  if (!folder_.empty()) {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
}

bool LocalCups::Start(Queues queues) {
  if (geteuid() != 0) {
    error_ = "cups-pdf runs only as root, and binding its settings needs a mount namespace";
    return false;
  }
  if (!fs::exists(kBackendSettings) || !fs::exists(kPpd)) {
    error_ = "the cups-pdf printer (printer-driver-cups-pdf) is not installed";
    return false;
  }
  std::string pattern = (fs::temp_directory_path() / "quillo-cups-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    error_ = "no temporary folder";
    return false;
  }
  folder_ = pattern;
  const fs::path root(folder_);
  for (const char* name :
       {"etc", "spool", "spool/tmp", "cache", "state", "log", "pdf", "pdfspool"}) {
    fs::create_directories(root / name);
  }
  // The filters run as the scheduler's user and must reach the spool.
  chmod(folder_.c_str(), 0755);
  chmod((root / "spool").c_str(), 0755);
  chmod((root / "spool/tmp").c_str(), 01777);
  socket_ = (root / "cups.sock").string();
  output_ = (root / "pdf").string();
  Write(root / "etc/cupsd.conf",
        "Listen " + socket_ +
            "\nBrowsing No\nWebInterface No\nLogLevel warn\n"
            "DefaultAuthType None\n<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
            "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n");
  Write(root / "etc/cups-files.conf",
        "ServerRoot " + (root / "etc").string() + "\nRequestRoot " + (root / "spool").string() +
            "\nTempDir " + (root / "spool/tmp").string() + "\nCacheDir " +
            (root / "cache").string() + "\nStateDir " + (root / "state").string() + "\nAccessLog " +
            (root / "log/access_log").string() + "\nErrorLog " + (root / "log/error_log").string() +
            "\nPageLog " + (root / "log/page_log").string() + "\nPrintcap " +
            (root / "etc/printcap").string() + "\n");
  Write(root / "cups-pdf.conf", "Out " + output_ + "\nSpool " + (root / "pdfspool").string() +
                                    "\nLog " + (root / "log").string() + "\nGrp lp\n");

  const std::string log = (root / "log/scheduler.log").string();
  scheduler_ = fork();
  if (scheduler_ == 0) {
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) ||
        mount((root / "cups-pdf.conf").c_str(), kBackendSettings, nullptr, MS_BIND, nullptr)) {
      _exit(126);
    }
    Exec({SchedulerProgram(), "-f", "-c", (root / "etc/cupsd.conf").string(), "-s",
          (root / "etc/cups-files.conf").string()},
         log);
  }
  // Ready once it answers on its socket.
  setenv("CUPS_SERVER", socket_.c_str(), 1);
  bool answering = false;
  for (int wait = 0; wait < 200 && !answering; ++wait) {
    if (waitpid(scheduler_, nullptr, WNOHANG) == scheduler_) {
      scheduler_ = -1;
      error_ = "cupsd stopped at once (a mount namespace needs CAP_SYS_ADMIN); see " + log;
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    answering = fs::exists(socket_) && Run({"lpstat", "-r"});
  }
  if (!answering) {
    error_ = "cupsd did not answer; see " + log;
    return false;
  }
  if (queues == kNoQueue) return true;
  if (!Run({"lpadmin", "-p", kQueue, "-E", "-v", "cups-pdf:/", "-P", kPpd}) ||
      !Run({"lpadmin", "-d", kQueue})) {
    error_ = "lpadmin could not add the cups-pdf queue; see " + log;
    return false;
  }
  return true;
}

bool LocalCups::Run(const std::vector<std::string>& command) const {
  const pid_t child = fork();
  if (child == 0) Exec(command, (fs::path(folder_) / "log/commands.log").string());
  int status = 0;
  return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

std::string LocalCups::PdfPrinterPpd() {
  std::ifstream file(kPpd);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool LocalCups::AddQueue(const std::string& name, const std::string& ppd,
                         const std::vector<std::string>& options) {
  const std::string path = (fs::path(folder_) / (name + ".ppd")).string();
  Write(path, ppd);
  std::vector<std::string> command = {"lpadmin", "-p", name, "-E", "-v", "cups-pdf:/", "-P", path};
  for (const std::string& option : options) {
    command.push_back("-o");
    command.push_back(option);
  }
  return Run(command) && Run({"lpadmin", "-d", name});
}

size_t LocalCups::JobCount() const {
  cups_job_t* jobs = nullptr;
  const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, kQueue, 0, CUPS_WHICHJOBS_ALL);
  cupsFreeJobs(count, jobs);
  return count > 0 ? static_cast<size_t>(count) : 0;
}

bool LocalCups::StopPrinting() const { return Run({"cupsdisable", kQueue}); }

bool LocalCups::RejectJobs() const { return Run({"cupsreject", kQueue}); }

void LocalCups::Signal(int signal) {
  if (scheduler_ <= 0) return;
  kill(scheduler_, signal);
  if (signal != SIGKILL) return;
  waitpid(scheduler_, nullptr, 0);
  scheduler_ = -1;
}

CupsMedia LocalCups::DefaultMedia() const {
  CupsMedia media;
  cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, kQueue, nullptr);
  if (dest == nullptr) return media;
  cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest);
  // The printer's default media, with the margins it reports for it.
  ipp_attribute_t* name =
      info != nullptr ? cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, CUPS_MEDIA) : nullptr;
  cups_size_t size{};
  if (name != nullptr &&
      cupsGetDestMediaByName(CUPS_HTTP_DEFAULT, dest, info, ippGetString(name, 0, nullptr),
                             CUPS_MEDIA_FLAGS_DEFAULT, &size)) {
    media = CupsMedia{size.width, size.length, size.left, size.right, size.top, size.bottom};
  }
  if (info != nullptr) cupsFreeDestInfo(info);
  cupsFreeDests(1, dest);
  return media;
}

std::vector<std::string> LocalCups::WaitForPdfs(size_t count, double seconds) const {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  std::vector<std::string> pdfs;
  do {
    pdfs.clear();
    for (const fs::directory_entry& entry : fs::directory_iterator(output_)) {
      if (entry.path().extension() == ".pdf") pdfs.push_back(entry.path().string());
    }
    cups_job_t* jobs = nullptr;
    const int active = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ACTIVE);
    cupsFreeJobs(active, jobs);
    if (pdfs.size() >= count && active == 0) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  } while (std::chrono::steady_clock::now() < deadline);
  std::sort(pdfs.begin(), pdfs.end(), [](const std::string& a, const std::string& b) {
    return fs::last_write_time(a) < fs::last_write_time(b);
  });
  return pdfs;
}
