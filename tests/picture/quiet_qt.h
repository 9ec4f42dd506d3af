// Silence for tests that feed Qt's readers thousands of damaged pictures.
#pragma once

#include <QtGlobal>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace velmora::test {

// Qt's reader, and the libraries it uses, complain of every damaged picture on the error output;
// while one of these lives, nothing is written there.
class TQuietQt {
public:
    TQuietQt() : previous_(qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {})) {
        std::fflush(stderr);
        const int nothing = open("/dev/null", O_WRONLY);
        dup2(nothing, STDERR_FILENO);
        close(nothing);
    }
    ~TQuietQt() {
        std::fflush(stderr);
        dup2(errors_, STDERR_FILENO);
        close(errors_);
        qInstallMessageHandler(previous_);
    }
    TQuietQt(const TQuietQt&) = delete;
    TQuietQt& operator=(const TQuietQt&) = delete;

private:
    QtMessageHandler previous_;
    int errors_ = dup(STDERR_FILENO);
};

}  // namespace velmora::test
