#define _GNU_SOURCE /* strcasestr */
/* The floor the silent path is measured against: the least a program can do for the same two
 * requests, a HEAD and then a GET of one http://127.0.0.1:PORT/PATH address on one kept
 * connection, with plain sockets and nothing else. Reads each answer's header and the GET's body
 * (by its Content-Length), prints nothing, and exits 0 when both answers are 200.
 *   floor_client http://127.0.0.1:PORT/PATH */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <unistd.h>

static char buffer[1 << 16];

/* Sends method for path, reads the answer's header (and, unless it answers a HEAD, its body);
 * returns the status code, or -1 on a socket fault. */
static int Exchange(int sock, const char* method, const char* host, const char* path) {
    char request[1024];
    const int length = snprintf(request, sizeof request, "%s %s HTTP/1.1\r\nHost: %s\r\n\r\n", method, path, host);
    if (length <= 0 || (size_t)length >= sizeof request || send(sock, request, (size_t)length, 0) != length) return -1;
    size_t have = 0;
    char* end = NULL;
    while (end == NULL) {
        if (have == sizeof buffer - 1) return -1;
        const ssize_t got = recv(sock, buffer + have, sizeof buffer - 1 - have, 0);
        if (got <= 0) return -1;
        have += (size_t)got;
        buffer[have] = '\0';
        end = strstr(buffer, "\r\n\r\n");
    }
    int status = -1;
    if (sscanf(buffer, "HTTP/1.%*d %d", &status) != 1) return -1;
    if (strcmp(method, "HEAD") == 0) return status;
    const char* field = strcasestr(buffer, "\r\nContent-Length:");
    size_t body = field != NULL ? strtoul(field + 17, NULL, 10) : 0;
    size_t read = have - (size_t)(end + 4 - buffer);
    while (read < body) {
        const ssize_t got = recv(sock, buffer, sizeof buffer, 0);
        if (got <= 0) return -1;
        read += (size_t)got;
    }
    return status;
}

int main(int argc, char** argv) {
    char host[64];
    unsigned port = 0;
    int pathAt = 0;
    if (argc != 2 || sscanf(argv[1], "http://%63[0-9.]:%u%n", host, &port, &pathAt) != 2 || argv[1][pathAt] != '/') {
        fprintf(stderr, "usage: floor_client http://127.0.0.1:PORT/PATH\n");
        return 2;
    }
    struct sockaddr_in address = {.sin_family = AF_INET, .sin_port = htons((unsigned short)port)};
    if (inet_pton(AF_INET, host, &address.sin_addr) != 1) return 2;
    const int sock = socket(AF_INET, SOCK_STREAM, 0);
    if (sock < 0 || connect(sock, (struct sockaddr*)&address, sizeof address) != 0) return 1;
    char hostField[96];
    snprintf(hostField, sizeof hostField, "%s:%u", host, port);
    const char* path = argv[1] + pathAt;
    const int ok = Exchange(sock, "HEAD", hostField, path) == 200 && Exchange(sock, "GET", hostField, path) == 200;
    close(sock);
    return ok ? 0 : 1;
}
