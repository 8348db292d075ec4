// A CUPS scheduler of the test's own: a private configuration, spool, cache and state in a
// temporary folder, listening on a local socket only, with one queue "PDF" on the cups-pdf
// backend, made the default (or no queue at all), whose PDF files land in a folder of its own.
// More cups-pdf queues can be added, with PPDs of their own. The backend reads its
// settings from a fixed file, /etc/cups/cups-pdf.conf: the scheduler runs in a mount namespace of
// its own where a private file is bound over that one, so nothing outside the folder changes.
// cups-pdf runs only as root, so this needs root.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

struct CupsMedia {
  int width = 0;  // hundredths of a millimetre, portrait
  int length = 0;
  int left = 0, right = 0, top = 0, bottom = 0;
};

class LocalCups {
 public:
  enum Queues { kPdfQueue, kNoQueue };
  // Starts the scheduler and adds the queue; see Ready().
  explicit LocalCups(Queues queues = kPdfQueue);
  ~LocalCups();  // stops it and removes the folder
  LocalCups(const LocalCups&) = delete;
  LocalCups& operator=(const LocalCups&) = delete;

  bool Ready() const { return error_.empty(); }
  const std::string& Error() const { return error_; }

  // For CUPS_SERVER; this process is set to use it too.
  const std::string& Socket() const { return socket_; }
  // The default media of the queue, as CUPS tells it.
  CupsMedia DefaultMedia() const;
  // The cups-pdf printer's PPD, to make others from.
  static std::string PdfPrinterPpd();
  // Adds a cups-pdf queue with this PPD text and lpadmin's -o options, made the default.
  bool AddQueue(const std::string& name, const std::string& ppd,
                const std::vector<std::string>& options);
  // The jobs the queue has taken, printed or not.
  size_t JobCount() const;
  // Stops the queue: jobs are still taken, but wait unprinted.
  bool StopPrinting() const;
  // The queue refuses new jobs (cupsreject).
  bool RejectJobs() const;
  // Sends the scheduler a signal: SIGSTOP holds it, SIGCONT lets it go on, SIGKILL ends it.
  void Signal(int signal);
  // Waits until `count` PDF files are there and no queue has a job left; their paths, oldest first.
  std::vector<std::string> WaitForPdfs(size_t count, double seconds) const;

 private:
  bool Start(Queues queues);
  bool Run(const std::vector<std::string>& command) const;  // true when it exits with 0

  std::string folder_;
  std::string socket_;
  std::string output_;
  pid_t scheduler_ = -1;
  std::string error_;
};
