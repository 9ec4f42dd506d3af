// The languages the window speaks: one row each, its tags and the seven captions and prefixes the
// window carries. Both toolkits and the form's logic read this one table; adding a language is
// adding a row. The first row is the design's Italian, the window's language when none is chosen.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace velmora {

struct TLanguage {
    // The tags the row answers to whole, space-separated, first its own; its language (the first
    // tag's part before "-") is matched when no row's tag matches whole.
    const char* tags;
    // Its name in English, for the README and the tests.
    const char* name;
    const char* versionInUse;  // before the installed version
    const char* publisher;
    const char* webSite;
    const char* newVersionBox;
    const char* newVersion;  // before the offered version
    const char* visit;       // before the download page's address
    const char* close;
    bool rightToLeft = false;
};

// Each translation is what that language's desktop programs say (their words for version,
// publisher, web site and close), short enough to fit the design's window: a prefix before the
// download page's address is at most as wide as a few letters more than "Visita ".
inline constexpr std::array<TLanguage, 17> Languages{{
    {"it", "Italian", "Versione in uso: ", "Produttore:", "Sito web:", "Disponibile una nuova versione",
     "Nuova versione: ", "Visita ", "Chiudi"},
    {"en", "English", "Installed version: ", "Publisher:", "Website:", "A new version is available",
     "New version: ", "Visit ", "Close"},
    {"de", "German", "Installierte Version: ", "Herausgeber:", "Website:", "Eine neue Version ist verfügbar",
     "Neue Version: ", "Besuche ", "Schließen"},
    // French sets a no-break space before a colon.
    {"fr", "French", "Version installée\u00a0: ", "Éditeur\u00a0:", "Site web\u00a0:",
     "Une nouvelle version est disponible", "Nouvelle version\u00a0: ", "Visiter ", "Fermer"},
    {"es", "Spanish", "Versión instalada: ", "Editor:", "Sitio web:", "Hay una nueva versión disponible",
     "Nueva versión: ", "Visitar ", "Cerrar"},
    {"pt-BR", "Portuguese (Brazil)", "Versão instalada: ", "Editor:", "Site:", "Uma nova versão está disponível",
     "Nova versão: ", "Visitar ", "Fechar"},
    {"nl", "Dutch", "Geïnstalleerde versie: ", "Uitgever:", "Website:", "Er is een nieuwe versie beschikbaar",
     "Nieuwe versie: ", "Bezoek ", "Sluiten"},
    {"pl", "Polish", "Zainstalowana wersja: ", "Wydawca:", "Witryna:", "Dostępna jest nowa wersja",
     "Nowa wersja: ", "Odwiedź ", "Zamknij"},
    {"ru", "Russian", "Установленная версия: ", "Издатель:", "Веб-сайт:", "Доступна новая версия",
     "Новая версия: ", "Сайт: ", "Закрыть"},
    {"uk", "Ukrainian", "Встановлена версія: ", "Видавець:", "Веб-сайт:", "Доступна нова версія",
     "Нова версія: ", "Сайт: ", "Закрити"},
    {"tr", "Turkish", "Yüklü sürüm: ", "Yayımcı:", "Web sitesi:", "Yeni bir sürüm kullanılabilir",
     "Yeni sürüm: ", "Ziyaret: ", "Kapat"},
    {"cs", "Czech", "Nainstalovaná verze: ", "Vydavatel:", "Web:", "Je k dispozici nová verze",
     "Nová verze: ", "Přejít: ", "Zavřít"},
    {"ja", "Japanese", "インストール済みのバージョン: ", "発行元:", "Web サイト:", "新しいバージョンを利用できます",
     "新しいバージョン: ", "アクセス: ", "閉じる"},
    {"ko", "Korean", "설치된 버전: ", "게시자:", "웹 사이트:", "새 버전을 사용할 수 있습니다",
     "새 버전: ", "방문: ", "닫기"},
    {"zh-Hans zh-CN zh-SG", "Chinese (Simplified)", "已安装的版本：", "发布者：", "网站：", "有新版本可用", "新版本：",
     "访问 ", "关闭"},
    {"zh-Hant zh-TW zh-HK zh-MO", "Chinese (Traditional)", "已安裝的版本：", "發行者：", "網站：", "有新版本可用",
     "新版本：", "造訪 ", "關閉"},
    {"ar", "Arabic", "الإصدار المثبت: ", "الناشر:", "موقع الويب:", "يتوفر إصدار جديد", "الإصدار الجديد: ", "زيارة ",
     "إغلاق", true},
}};

// The design's language: the original Italian, laid out exactly as designed.
inline constexpr const TLanguage& DesignLanguage = Languages.front();

// Whether language is the design's. Told by its tags, not its address: the toolkit's module holds
// a copy of the table of its own.
inline bool IsDesignLanguage(const TLanguage& language) {
    return std::string_view(language.tags) == DesignLanguage.tags;
}

// Embedding marks that keep an address or a version number a left-to-right run inside a
// right-to-left caption (LRE ... PDF); unchanged in a left-to-right language.
inline std::string LeftToRightRun(std::string_view text, const TLanguage& language) {
    if (!language.rightToLeft) return std::string(text);
    return "\u202a" + std::string(text) + "\u202c";
}

}  // namespace velmora
