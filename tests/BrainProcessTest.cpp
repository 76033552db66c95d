// The kelmora-brain executable over real pipes, as a tournament manager runs it: each answer
// must arrive before the next command is sent, so a missing flush shows as a timeout.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

// Runs the engine as a child process on two pipes: SetUp starts it, Send and Receive exchange
// single lines with it, and Wait collects its exit code. Replies pass through m_strBuffer, so they
// come out in the order the child wrote them. TearDown also runs after a skip or a failed start,
// which is why the descriptors and the pid start at -1.
class BrainProcess : public testing::Test {
protected:
    void SetUp() override {
        const auto exe = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "kelmora-brain";
        if (!std::filesystem::exists(exe)) GTEST_SKIP() << "kelmora-brain is not built next to the tests";
        int in[2], out[2];
        ASSERT_EQ(pipe(in), 0);
        ASSERT_EQ(pipe(out), 0);
        m_pid = fork();
        ASSERT_GE(m_pid, 0);
        if (m_pid == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            // The child must drop its own copy of in[1], or it would never see end of input when
            // the test closes the write end.
            close(in[0]);
            close(in[1]);
            close(out[0]);
            close(out[1]);
            execl(exe.c_str(), exe.c_str(), static_cast<char*>(nullptr));
            // Reached only when execl fails; Wait would then return 127.
            _exit(127);
        }
        close(in[0]);
        // While the parent held this write end, Receive would time out instead of reporting
        // "<eof>" after the child exits.
        close(out[1]);
        m_nWrite = in[1];
        m_nRead = out[0];
        // Writing to an exited child now fails the assertion in Send instead of killing the test
        // process.
        signal(SIGPIPE, SIG_IGN);
    }
    void TearDown() override {
        if (m_nWrite >= 0) close(m_nWrite);
        if (m_nRead >= 0) close(m_nRead);
        if (m_pid > 0 && !m_bReaped) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }

    void Send(const std::string& line) {
        const std::string s = line + "\r\n";  // managers on Windows end lines so
        ASSERT_EQ(write(m_nWrite, s.data(), s.size()), static_cast<ssize_t>(s.size()));
    }
    // One answer line, or "<timeout>" / "<eof>".
    std::string Receive() {
        for (;;) {
            const size_t nl = m_strBuffer.find('\n');
            if (nl != std::string::npos) {
                std::string line = m_strBuffer.substr(0, nl);
                // Bytes after the newline stay for the next call, since one read may deliver
                // several lines.
                m_strBuffer.erase(0, nl + 1);
                return line;
            }
            pollfd p{m_nRead, POLLIN, 0};
            if (poll(&p, 1, 20000) <= 0) return "<timeout>";
            char buf[256];
            const ssize_t n = read(m_nRead, buf, sizeof buf);
            if (n <= 0) return "<eof>";
            m_strBuffer.append(buf, static_cast<size_t>(n));
        }
    }
    int Wait() {
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_bReaped = true;
        // Death by a signal gives -1, distinct from any exit code.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    pid_t m_pid = -1;
    bool m_bReaped = false;
    int m_nWrite = -1, m_nRead = -1;
    std::string m_strBuffer;
};

TEST_F(BrainProcess, AnswersEachCommandAtOnceAndEndsOnEnd) {
    Send("START 20");
    EXPECT_EQ(Receive(), "OK");
    Send("INFO timeout_turn 1000");
    Send("BEGIN");
    EXPECT_EQ(Receive(), "9,9");
    Send("TURN 10,10");
    const std::string move = Receive();
    EXPECT_TRUE(move.find(',') != std::string::npos && move.find(' ') == std::string::npos) << move;
    Send("PLAY 1,1");
    EXPECT_EQ(Receive(), "UNKNOWN command \"PLAY\"");
    Send("ABOUT");
    EXPECT_EQ(Receive().rfind("name=\"Kelmora\"", 0), 0u);
    Send("END");
    EXPECT_EQ(Receive(), "<eof>");
    EXPECT_EQ(Wait(), 0);
}

TEST_F(BrainProcess, EndsWhenTheManagerClosesTheInput) {
    Send("START 15");
    EXPECT_EQ(Receive(), "OK");
    close(m_nWrite);
    // Keeps TearDown from closing the same descriptor twice.
    m_nWrite = -1;
    EXPECT_EQ(Receive(), "<eof>");
    EXPECT_EQ(Wait(), 0);
}

}  // namespace
