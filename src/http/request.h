// The HEAD or GET a client sends: its request line and exactly these header lines, in this order.
#pragma once

#include "http/url.h"

#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/verb.hpp>

#include <string>

namespace velmora {

using TRequest = boost::beast::http::request<boost::beast::http::empty_body>;

// Host, Accept, Accept-Encoding, User-Agent, and Cookie when cookieLine is not empty; no others.
TRequest MakeRequest(boost::beast::http::verb method, const TUrl& url, const std::string& cookieLine);

}  // namespace velmora
