// AppLanguage: the tag matching, the table's rows, and what the check writes with each choice.
// Both builds run these cases.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/ascii_text.h"
#include "toolkit/languages.h"
#include "toolkit/main_form_controls.h"
#include "ui/app_language.h"
#include "update_check_fixture.h"

namespace velmora {
namespace {

// Keeps only the chosen row's name, so a failed comparison prints a readable language. The default
// empty list stands for a user with no languages set, under which "auto" gives English.
std::string NameOfChoice(const std::string& value, const std::vector<std::string>& userLanguages = {}) {
    return ChosenLanguage(value, userLanguages).name;
}

TEST(AppLanguage, TagsMatchWholeThenByTheirLanguageCaseAndSeparatorFree) {
    // The Chinese rows need more than a cut to the first part: "zh" alone gives Simplified, so
    // "zh-Hant-TW" would come out wrong if the lookup fell straight back to it. "pt-PT" does fall
    // back to "pt", and so gets the Brazilian row.
    const std::pair<const char*, const char*> cases[] = {
        {"it", "Italian"},
        {"de", "German"},
        {"de-AT", "German"},
        {"en-US", "English"},
        {"EN_gb", "English"},
        {"pt-BR", "Portuguese (Brazil)"},
        {"pt_BR", "Portuguese (Brazil)"},
        {"pt", "Portuguese (Brazil)"},
        {"pt-PT", "Portuguese (Brazil)"},
        {"zh", "Chinese (Simplified)"},
        {"zh-CN", "Chinese (Simplified)"},
        {"zh-Hans", "Chinese (Simplified)"},
        {"zh_sg", "Chinese (Simplified)"},
        {"zh-TW", "Chinese (Traditional)"},
        {"zh-HK", "Chinese (Traditional)"},
        {"ZH-HANT", "Chinese (Traditional)"},
        {"zh-Hant-TW", "Chinese (Traditional)"},
        {"zh-Hans-CN", "Chinese (Simplified)"},
        {"ar-EG", "Arabic"},
        {"ja-JP", "Japanese"},
        {"uk-UA", "Ukrainian"},
    };
    for (const auto& [tag, name] : cases) {
        SCOPED_TRACE(tag);
        const TLanguage* language = LanguageOfTag(tag);
        // ASSERT rather than EXPECT, because the next line reads through the pointer; a null ends
        // the whole test here, leaving the later tags unchecked.
        ASSERT_NE(language, nullptr);
        EXPECT_STREQ(language->name, name);
    }
    // An unmatched tag gives null, not a default row. A lone "e" is no prefix match for "en", and
    // "ptBR" has no separator at which to split off "pt".
    for (const char* tag : {"", "xx", "klingon", "-", "e", "ptBR"}) EXPECT_EQ(LanguageOfTag(tag), nullptr) << tag;
}

TEST(AppLanguage, BlankIsTheDesignsItalianAndAutoTakesTheFirstUserLanguageVelmoraHas) {
    // Comparing addresses requires ChosenLanguage to return the design's own row, not a copy. The
    // user's German is passed in to show that a blank value ignores the user's languages.
    EXPECT_EQ(&ChosenLanguage("", {"de-DE"}), &DesignLanguage);
    EXPECT_EQ(&ChosenLanguage(" \r\n ", {"de-DE"}), &DesignLanguage);
    EXPECT_EQ(NameOfChoice(" de-AT\n"), "German");
    // "xx-YY" matches nothing and is passed over; "fr_CA" then matches through "fr", before the
    // exact "de" after it is reached.
    EXPECT_EQ(NameOfChoice("auto", {"xx-YY", "fr_CA", "de"}), "French");
    // A candidate's language counts before the next candidate.
    EXPECT_EQ(NameOfChoice("AUTO", {"pt-PT", "de"}), "Portuguese (Brazil)");
    // With no usable user language "auto" ends at English, unlike a blank value, which ends at
    // Italian.
    EXPECT_EQ(NameOfChoice("auto", {"xx", "tlh"}), "English");
    EXPECT_EQ(NameOfChoice("auto", {}), "English");
    EXPECT_EQ(NameOfChoice("auto", {"it_IT"}), "Italian");
}

TEST(AppLanguage, ATagVelmoraDoesNotHaveIsTheExactFailureWithTheValueAsWritten) {
    // Only the whole word "auto" is the keyword, and a value holding two tags is not read as a
    // list. The message must keep the blanks around " auto-DE ", so it has to be built from the
    // untrimmed value.
    for (const char* value : {"xx", "Klingon", "de en", " auto-DE ", "de,fr"}) {
        EXPECT_EQ(test::FailureOf([value] { ChosenLanguage(value, {"de"}); }),
                  std::string("VelmoraConfig.xml: AppLanguage names a language Velmora does not have: ") + value);
    }
}

// Every row has its seven texts and tags no other row has; the first is the design's Italian.
TEST(AppLanguage, EveryRowHasItsSevenTextsAndTagsOfItsOwn) {
    const TLanguage& italian = DesignLanguage;
    EXPECT_STREQ(italian.tags, "it");
    EXPECT_STREQ(italian.versionInUse, "Versione in uso: ");
    EXPECT_STREQ(italian.publisher, "Produttore:");
    EXPECT_STREQ(italian.webSite, "Sito web:");
    EXPECT_STREQ(italian.newVersionBox, "Disponibile una nuova versione");
    EXPECT_STREQ(italian.newVersion, "Nuova versione: ");
    EXPECT_STREQ(italian.visit, "Visita ");
    EXPECT_STREQ(italian.close, "Chiudi");
    std::set<std::string> tags;
    for (const TLanguage& language : Languages) {
        SCOPED_TRACE(language.name);
        for (const char* text : {language.versionInUse, language.publisher, language.webSite, language.newVersionBox,
                                 language.newVersion, language.visit, language.close}) {
            EXPECT_NE(std::string(text), "");
        }
        for (std::string_view tag : BlankSeparated(language.tags)) {
            // insert reports false in second when the tag is already in the set, which catches a
            // tag shared by two rows or repeated within one.
            EXPECT_TRUE(tags.insert(std::string(tag)).second) << tag;
            EXPECT_EQ(LanguageOfTag(tag), &language) << tag;
        }
        // The name becomes a std::string because == on two char pointers would compare addresses,
        // not text.
        EXPECT_EQ(language.rightToLeft, std::string(language.name) == "Arabic");
    }
    // Counts the tags of all rows together, so adding or removing a tag means changing this number
    // too.
    EXPECT_EQ(tags.size(), 22U);
}

class LanguageCheck : public test::UpdateCheck {
protected:
    void WriteConfigWithLanguage(const std::string& language) {
        std::string config = Config("1.1.0.3");
        // The element goes in just before the closing root tag. If Config had no such tag, find
        // would return npos and insert would throw std::out_of_range. The language is inserted
        // unescaped, so it must be valid as XML text.
        config.insert(config.find("</VelmoraConfig>"), "  <AppLanguage>" + language + "</AppLanguage>\r\n");
        folder.Write("VelmoraConfig.xml", config);
    }
};

TEST_F(LanguageCheck, ATranslatedWindowCarriesItsRowsPrefixesAndTheRestAsConfigured) {
    server.AnswerAll(test::Answer200(test::QuadernoDescriptor("1.2.0.0"), "application/xml"));
    WriteConfigWithLanguage("de-AT");

    application.CreateForm(form);

    EXPECT_STREQ(form.Language->name, "German");
    EXPECT_EQ(form.Caption, "Quaderno - Velmora");
    EXPECT_EQ(form.Lappvers, "Installierte Version: 1.1.0.3");
    EXPECT_EQ(form.Lappversavail, "Neue Version: 1.2.0.0");
    EXPECT_EQ(form.Lappwebpage, "Besuche https://www.example.com/quaderno/download");
    // The macro has to be a string literal, since it is joined to its neighbours at compile time.
    EXPECT_EQ(form.lvelmora, "Velmora (" VELMORA_PROJECT_VERSION ")");
    EXPECT_EQ(form.ContentText(),
              "Quaderno - Velmora\nQuaderno\nKeeps your notes in order\nInstallierte Version: 1.1.0.3\n"
              "Example Software\nwww.example.com\nNeue Version: 1.2.0.0\n"
              "Besuche https://www.example.com/quaderno/download\n");
    EXPECT_TRUE(form.Visible());
}

// Arabic keeps each version and address a left-to-right run (LRE ... PDF); what a click opens is
// the address alone.
TEST_F(LanguageCheck, ArabicKeepsVersionsAndAddressesLeftToRightRuns) {
    server.AnswerAll(test::Answer200(test::QuadernoDescriptor("1.2.0.0"), "application/xml"));
    WriteConfigWithLanguage("ar");
    std::vector<std::string> opened;
    // The handler holds a reference to a local vector while the form belongs to the fixture, so
    // the clicks must happen inside this test.
    form.SetOpenUrl([&opened](const std::string& address) { opened.push_back(address); });

    application.CreateForm(form);

    EXPECT_EQ(form.Lappvers, "الإصدار المثبت: \u202a1.1.0.3\u202c");
    EXPECT_EQ(form.Lappversavail, "الإصدار الجديد: \u202a1.2.0.0\u202c");
    EXPECT_EQ(form.Lappwebpage, "زيارة \u202ahttps://www.example.com/quaderno/download\u202c");
    EXPECT_EQ(CaptionOf(ControlNamed("Label8"), form), "\u202awww.example.com\u202c");
    form.LappwebpageClick();
    form.Label8Click();
    EXPECT_EQ(opened,
              (std::vector<std::string>{"https://www.example.com/quaderno/download", "http://www.example.com"}));
}

TEST_F(LanguageCheck, ALanguageVelmoraDoesNotHaveFailsBeforeAnyRequest) {
    // The server is ready to answer, so an empty request list shows that the language stopped the
    // check first.
    server.AnswerAll(test::Answer200(test::QuadernoDescriptor("1.2.0.0"), "application/xml"));
    WriteConfigWithLanguage("Klingon");

    EXPECT_EQ(FailureOfCheck(), "VelmoraConfig.xml: AppLanguage names a language Velmora does not have: Klingon");
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(LanguageCheck, WithoutAppLanguageOrWithItEmptyTheWindowIsTheDesignsItalian) {
    server.AnswerAll(test::Answer200(test::QuadernoDescriptor("1.2.0.0"), "application/xml"));
    // Both passes use the fixture's one form and the same server answer; each writes its
    // configuration before FormCreate reads it.
    for (const bool present : {false, true}) {
        SCOPED_TRACE(present);
        if (present) {
            WriteConfigWithLanguage("");
        } else {
            WriteConfig("1.1.0.3");
        }
        form.FormCreate();
        EXPECT_EQ(form.Language, &DesignLanguage);
        EXPECT_EQ(form.Lappvers, "Versione in uso: 1.1.0.3");
        EXPECT_EQ(form.Lappversavail, "Nuova versione: 1.2.0.0");
        EXPECT_EQ(form.Lappwebpage, "Visita https://www.example.com/quaderno/download");
    }
}

}  // namespace
}  // namespace velmora
