/*
 * Checks how cookies are read from response headers and chosen for later requests, in three
 * stages. ParseCookieDate turns date text into a clock time, ParseSetCookie splits one header
 * value into a cookie whose attributes stay empty when absent or unusable, and the jar combines
 * such cookies with the URL they came from. The jar tests share one fixed time, so expiry depends
 * on the times passed in and not on the real clock. Each compares the whole cookie line, which
 * pins the order of the cookies as well as their choice.
 */
#include "http/cookie_jar.h"
#include "http/set_cookie.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace velmora {
namespace {

using namespace std::chrono;

// The sum is exact to the second and then widens to the clock's own unit, so the date must lie
// within the clock's range; dates beyond it are compared with the clock's min and max instead.
system_clock::time_point At(int year, unsigned month, unsigned day, int hour, int minute, int second) {
    return sys_days(std::chrono::year(year) / std::chrono::month(month) / std::chrono::day(day)) + hours(hour) +
           minutes(minute) + seconds(second);
}

TEST(ParseCookieDate, ReadsTheFormsServersSend) {
    const auto expected = At(2015, 10, 21, 7, 28, 0);
    const std::string forms[] = {
        "Wed, 21 Oct 2015 07:28:00 GMT", "Wednesday, 21-Oct-15 07:28:00 GMT", "Wed Oct 21 07:28:00 2015",
        "21 october 2015 7:28:00",       "Wed, 21-Oct-2015 07:28:00 GMT",
    };
    // Weekday, separators, letter case of the month and the place of the year all vary here, yet
    // every form must give the same instant. The two-digit year 15 means 2015.
    for (const auto& form : forms) EXPECT_EQ(ParseCookieDate(form), expected) << form;
    // The two-digit year 70 belongs to the 1900s, unlike 15 above.
    EXPECT_EQ(ParseCookieDate("Thu, 01 Jan 70 00:00:00 GMT"), At(1970, 1, 1, 0, 0, 0));
}

TEST(ParseCookieDate, RefusesWhatNamesNoDate) {
    const std::string texts[] = {
        "",
        "tomorrow",
        "Wed, 21 Oct 2015",
        "Wed, 31 Feb 2015 07:28:00 GMT",
        "Wed, 21 Oct 2015 24:00:00 GMT",
        "Wed, 21 Oct 1600 07:28:00 GMT",
        "Wed, 21 Foo 2015 07:28:00 GMT",
    };
    // A missing time, a day the month doesn't have, hour 24 and a year before 1601 each make the
    // whole date unreadable; nothing is rolled over into the next day or month.
    for (const auto& text : texts) EXPECT_FALSE(ParseCookieDate(text)) << text;
}

// The clock counts nanoseconds and ends in 2262; converting such dates overflowed it.
TEST(ParseCookieDate, HoldsDatesOutsideTheClocksRangeAtItsEnds) {
    EXPECT_EQ(ParseCookieDate("Fri, 31 Dec 9999 23:59:59 GMT"), system_clock::time_point::max());
    EXPECT_EQ(ParseCookieDate("Sat, 12 Apr 2262 00:00:00 GMT"), system_clock::time_point::max());
    EXPECT_EQ(ParseCookieDate("Mon, 01 Jan 1601 00:00:00 GMT"), system_clock::time_point::min());
    // The last whole second that fits: 2^63 - 1 nanoseconds after 1970 end at 23:47:16.85 on that
    // day. It must come back exact, not held at the maximum.
    EXPECT_EQ(ParseCookieDate("Fri, 11 Apr 2262 23:47:16 GMT"), At(2262, 4, 11, 23, 47, 16));
}

TEST(ParseSetCookie, ReadsNameValueAndAttributes) {
    const auto cookie = ParseSetCookie(
        " sid = a1=b2 ; Domain=.Example.COM; Path=/app; Max-Age=60; Expires=Wed, 21 Oct 2015 07:28:00 GMT; "
        "Secure; HttpOnly; Unknown=x");
    ASSERT_TRUE(cookie);
    EXPECT_EQ(cookie->name, "sid");
    // Only the first equals sign separates name from value, so the second one stays in the value.
    EXPECT_EQ(cookie->value, "a1=b2");
    EXPECT_EQ(cookie->domain, "example.com");
    EXPECT_EQ(cookie->path, "/app");
    EXPECT_EQ(cookie->maxAge, seconds(60));
    EXPECT_EQ(cookie->expires, At(2015, 10, 21, 7, 28, 0));
    EXPECT_TRUE(cookie->secure);

    // An empty value is still a cookie, while a path without a leading slash, a Max-Age that is no
    // number and an empty domain are dropped one by one without losing the cookie.
    const auto bare = ParseSetCookie("empty=; Path=relative; Max-Age=soon; Domain=");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->value, "");
    EXPECT_FALSE(bare->path);
    EXPECT_FALSE(bare->maxAge);
    EXPECT_FALSE(bare->domain);

    EXPECT_FALSE(ParseSetCookie("no-equals-sign"));
    EXPECT_FALSE(ParseSetCookie("=value"));
    EXPECT_FALSE(ParseSetCookie(""));
}

// GoogleTest builds a new fixture for each test, so every jar starts empty.
class CookieJarTest : public ::testing::Test {
protected:
    const system_clock::time_point now = At(2024, 5, 1, 12, 0, 0);
    TCookieJar jar;

    void Store(const std::string& line, const std::string& from = "http://www.example.com/app/v.xml") {
        jar.Store(line, ParseUrl(from), now);
    }
    std::string Line(const std::string& url, system_clock::time_point when) const {
        return jar.CookieLine(ParseUrl(url), when);
    }
    std::string Line(const std::string& url) const { return Line(url, now); }
};

TEST_F(CookieJarTest, AppliesByHostAndPath) {
    Store("host=1");                                // host only, path /app (the request's folder)
    Store("domain=2; Domain=example.com; Path=/");  // this host and every name under example.com
    Store("root=3; Path=/");
    Store("deep=4; Path=/app/sub");
    Store("foreign=5; Domain=other.com");  // not this host's domain: ignored
    Store("sibling=6; Domain=api.example.com");

    // Longer paths come first: /app/sub, then /app, then the two cookies at /, which keep the
    // order they were stored in.
    EXPECT_EQ(Line("http://www.example.com/app/sub/x"), "deep=4; host=1; domain=2; root=3");
    EXPECT_EQ(Line("http://WWW.Example.com/app"), "host=1; domain=2; root=3");
    // A cookie path matches only up to a slash or the end, so /app doesn't cover /application.
    EXPECT_EQ(Line("http://www.example.com/application"), "domain=2; root=3");
    EXPECT_EQ(Line("http://cdn.example.com/app/x"), "domain=2");
    EXPECT_EQ(Line("http://a.b.example.com/"), "domain=2");
    EXPECT_EQ(Line("http://example.com/"), "domain=2");
    // A domain matches only at a dot, so the shared ending of badexample.com isn't enough.
    EXPECT_EQ(Line("http://badexample.com/app/x"), "");
}

TEST_F(CookieJarTest, ReplacesExpiresAndKeepsSecureOnesForHttps) {
    Store("a=1; Path=/");
    Store("b=2; Path=/");
    Store("a=changed; Path=/");
    // The same name, domain and path replace the value but keep the first cookie's place, so a
    // still precedes b.
    EXPECT_EQ(Line("http://www.example.com/"), "a=changed; b=2");

    Store("b=gone; Path=/; Max-Age=0");
    EXPECT_EQ(Line("http://www.example.com/"), "a=changed");
    Store("a=old; Path=/; Expires=Thu, 01 Jan 2015 00:00:00 GMT");
    EXPECT_EQ(Line("http://www.example.com/"), "");

    Store("brief=1; Path=/; Max-Age=60");
    Store("dated=2; Path=/; Expires=Wed, 01 May 2024 13:00:00 GMT; Max-Age=10");  // Max-Age wins
    EXPECT_EQ(Line("http://www.example.com/"), "brief=1; dated=2");
    // At 12:00:30 dated is past its ten seconds, although its Expires says 13:00, and brief has
    // until 12:01:00.
    EXPECT_EQ(Line("http://www.example.com/", now + seconds(30)), "brief=1");
    EXPECT_EQ(Line("http://www.example.com/", now + minutes(2)), "");

    Store("s=1; Path=/; Secure");
    EXPECT_EQ(Line("http://www.example.com/"), "brief=1; dated=2");
    EXPECT_EQ(Line("https://www.example.com/"), "brief=1; dated=2; s=1");
}

// Both overflowed the clock: the cookies were dropped as expired, or worse.
TEST_F(CookieJarTest, KeepsCookiesThatOutliveTheClock) {
    Store("late=1; Path=/; Expires=Fri, 31 Dec 9999 23:59:59 GMT");
    // About 3170 years, more than the clock's roughly 292 years after 1970, so the end is held at
    // the limit. The negative age below must expire at once and not wrap into the future.
    Store("long=2; Path=/; Max-Age=99999999999");
    Store("gone=3; Path=/; Max-Age=-99999999999");
    EXPECT_EQ(Line("http://www.example.com/"), "late=1; long=2");
}

// An empty domain after its dot, like an empty Domain=, leaves the cookie with its host.
TEST_F(CookieJarTest, TakesDomainDotAsNoDomain) {
    EXPECT_FALSE(ParseSetCookie("dot=1; Domain=.")->domain);
    Store("dot=1; Path=/; Domain=.");
    EXPECT_EQ(Line("http://www.example.com/"), "dot=1");
    EXPECT_EQ(Line("http://cdn.example.com/"), "");
}

TEST_F(CookieJarTest, AddressesMatchOnlyThemselves) {
    Store("a=1; Path=/", "http://127.0.0.1:8080/v.xml");
    // The text 0.0.1 is a dotted ending of the address, but an address has no parent domains, so
    // the cookie is refused.
    Store("b=2; Path=/; Domain=0.0.1", "http://127.0.0.1:8080/v.xml");
    // The port plays no part in the match: stored from 8080, sent to 9090.
    EXPECT_EQ(Line("http://127.0.0.1:9090/"), "a=1");
    EXPECT_EQ(Line("http://10.127.0.0.1/"), "");
}

}  // namespace
}  // namespace velmora
