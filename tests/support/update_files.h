// The files of an update check as most tests install and serve them: the configuration and the
// descriptor of Quaderno, a notes application, and a server's answer carrying a descriptor.
#pragma once

#include <string>

namespace velmora::test {

// Quaderno's VelmoraConfig.xml at localVersion, checking checkUrl, with icon as its AppIcon and
// website as its maker's.
inline std::string QuadernoConfig(const std::string& localVersion, const std::string& checkUrl,
                                  const std::string& icon = "", const std::string& website = "www.example.com") {
    return "<?xml version=\"1.0\"?>\r\n<VelmoraConfig>\r\n"
           "  <AppIcon>" +
           icon +
           "</AppIcon>\r\n"
           "  <AppVersLocal>" +
           localVersion +
           "</AppVersLocal>\r\n"
           "  <AppName>Quaderno</AppName>\r\n"
           "  <AppDesc>Keeps your notes in order</AppDesc>\r\n"
           "  <CompanyName>Example Software</CompanyName>\r\n"
           "  <CompanyWebsite>" +
           website +
           "</CompanyWebsite>\r\n"
           "  <AppUrlChk>" +
           checkUrl +
           "</AppUrlChk>\r\n"
           "</VelmoraConfig>\r\n";
}

// Quaderno's descriptor offering version, with webPage as its download page.
inline std::string QuadernoDescriptor(const std::string& version,
                                      const std::string& webPage = "https://www.example.com/quaderno/download") {
    return "<?xml version=\"1.0\"?>\n<Update>\n  <AppVersAvailable>" + version + "</AppVersAvailable>\n  <AppWebPage>" +
           webPage + "</AppWebPage>\n</Update>\n";
}

// A 200 answer carrying body, framed by its length, with a Content-Type line when one is given.
inline std::string Answer200(const std::string& body, const std::string& contentType = "") {
    return "HTTP/1.1 200 OK\r\n" + (contentType.empty() ? "" : "Content-Type: " + contentType + "\r\n") +
           "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

}  // namespace velmora::test
