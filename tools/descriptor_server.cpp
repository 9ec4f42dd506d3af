// A loopback HTTP server that answers every request with one file's bytes: it serves the update
// descriptor for the demo and the end-to-end tests.
//   velmora_descriptor_server --file F [--port-file P] [--content-type T]
// It listens on 127.0.0.1 at a free port, prints "port N" and, with --port-file, writes N to P
// (whole, by renaming) once it is listening. It runs until it is ended by a signal.
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <thread>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

struct TOptions {
    std::string file;
    std::string portFile;
    std::string contentType = "application/xml";
};

TOptions ParseOptions(int argc, char* argv[]) {
    TOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view name = argv[i];
        if (i + 1 >= argc) throw std::runtime_error("option " + std::string(name) + " needs a value");
        const std::string value = argv[++i];
        if (name == "--file") {
            options.file = value;
        } else if (name == "--port-file") {
            options.portFile = value;
        } else if (name == "--content-type") {
            options.contentType = value;
        } else {
            throw std::runtime_error("unknown option " + std::string(name));
        }
    }
    if (options.file.empty()) throw std::runtime_error("--file is required");
    return options;
}

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WritePortFile(const std::string& path, unsigned short port) {
    const std::string partial = path + ".partial";
    {
        std::ofstream out(partial, std::ios::trunc);
        out << port << '\n';
        if (!out) throw std::runtime_error("cannot write " + partial);
    }
    std::filesystem::rename(partial, path);
}

// Answers each request on the connection until the client closes it or asks to.
void Serve(tcp::socket socket, const std::string& body, const std::string& contentType) {
    beast::error_code error;
    beast::flat_buffer buffer;
    for (;;) {
        http::request<http::string_body> request;
        http::read(socket, buffer, request, error);
        if (error) break;

        http::response<http::string_body> response(http::status::ok, request.version());
        response.set(http::field::content_type, contentType);
        response.keep_alive(request.keep_alive());
        response.body() = body;
        response.prepare_payload();
        if (request.method() == http::verb::head) {
            // A HEAD answer carries the GET's header, Content-Length included, and no body.
            http::response_serializer<http::string_body> serializer(response);
            http::write_header(socket, serializer, error);
        } else {
            http::write(socket, response, error);
        }
        if (error || !response.keep_alive()) break;
    }
    socket.shutdown(tcp::socket::shutdown_send, error);
}

}  // namespace

int main(int argc, char* argv[]) {
    try {
        const TOptions options = ParseOptions(argc, argv);
        const std::string body = ReadWholeFile(options.file);

        asio::io_context context;
        tcp::acceptor acceptor(context, tcp::endpoint(asio::ip::address_v4::loopback(), 0));
        const unsigned short port = acceptor.local_endpoint().port();
        std::cout << "port " << port << std::endl;
        if (!options.portFile.empty()) WritePortFile(options.portFile, port);

        for (;;) {
            tcp::socket socket = acceptor.accept();
            std::thread(Serve, std::move(socket), std::cref(body), std::cref(options.contentType)).detach();
        }
    } catch (const std::exception& failure) {
        std::cerr << "velmora_descriptor_server: " << failure.what() << '\n';
        return 1;
    }
}
