#pragma once
// A CDDB-over-HTTP server on 127.0.0.1 for the CD-database tests: each
// command gets its scripted answer (bytes as given, so code page 932 or
// UTF-8 titles can be sent), at once or one byte at a time, and every
// request line is kept for the test to read.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class FakeCddbServer {
public:
    FakeCddbServer()
    {
        m_listen = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(m_listen, 8);
        socklen_t length = sizeof address;
        getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }
    ~FakeCddbServer()
    {
        m_stop = true;
        m_thread.join();
        close(m_listen);
    }
    FakeCddbServer(const FakeCddbServer&) = delete;
    FakeCddbServer& operator=(const FakeCddbServer&) = delete;

    int Port() const { return m_port; }
    // The CDDB answer for requests whose cmd starts with prefix ("" = close
    // without answer). With a drip interval the whole reply, header included,
    // goes out one byte per interval.
    void Answer(const std::string& prefix, const std::string& cddb, int dripMs = 0)
    {
        std::lock_guard lock(m_mutex);
        m_answers[prefix] = {cddb, dripMs};
    }
    std::vector<std::string> Requests()
    {
        std::lock_guard lock(m_mutex);
        return m_requests;
    }

private:
    struct Reply {
        std::string cddb;
        int dripMs = 0;
    };

    void Serve()
    {
        while (!m_stop) {
            pollfd fd{m_listen, POLLIN, 0};
            if (poll(&fd, 1, 20) != 1)
                continue;
            const int client = accept(m_listen, nullptr, nullptr);
            if (client >= 0)
                Handle(client);
        }
    }
    void Handle(int client)
    {
        std::string request;
        char buffer[1024];
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t n = recv(client, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            request.append(buffer, size_t(n));
        }
        Reply reply;
        {
            std::lock_guard lock(m_mutex);
            m_requests.push_back(request.substr(0, request.find("\r\n")));
            const size_t cmd = request.find("cmd=");
            for (const auto& [prefix, answer] : m_answers)
                if (cmd != std::string::npos && request.compare(cmd + 4, prefix.size(), prefix) == 0)
                    reply = answer;
        }
        if (!reply.cddb.empty()) {
            const std::string whole = "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n" + reply.cddb;
            if (reply.dripMs > 0)
                Drip(client, whole, reply.dripMs);
            else
                send(client, whole.data(), whole.size(), MSG_NOSIGNAL);
        }
        close(client);
    }
    // One byte, then a pause; a client that hangs up ends it.
    void Drip(int client, const std::string& bytes, int intervalMs)
    {
        for (char byte : bytes) {
            if (m_stop || send(client, &byte, 1, MSG_NOSIGNAL) != 1)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(intervalMs));
        }
    }

    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    std::mutex m_mutex;
    std::map<std::string, Reply> m_answers;
    std::vector<std::string> m_requests;
};
