/*
 * Turns a JSON file and some environment variables into the set-up values of an AdManager and
 * registers a prefab that carries them. LoadAdManagerData parses the file, then passes each known
 * field to a Reader, which checks its type and writes it straight into the manager. Problems do
 * not stop the reading; the first is kept and decides the result at the end. Environment overrides
 * are applied only after the file has passed. Keys missing from the file keep the values the
 * manager already had.
 */
#include "ads/ads_templates.h"

#include <array>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "ads/ad_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"

namespace Korvex::Ads {

namespace {

using nlohmann::json;

// The place in this list is cast to AdsType, so the order must follow that enum. The names serve
// both as JSON keys and, in upper case, as endings of the environment variables.
constexpr std::array<const char*, 5> kAdsTypeNames = {"Banner", "Interstitial", "Rewarded",
                                                      "AppOpen", "MREC"};
// Indexed by BannerPos: "TopLeft" stands at 2, the value of BannerPos::TopLeft.
constexpr std::array<const char*, 10> kBannerPosNames = {
    "TopCenter",  "BottomCenter", "TopLeft",    "TopRight",    "Centered",
    "CenterLeft", "CenterRight",  "BottomLeft", "BottomRight", "CustomPos"};
// Same order and spelling as MRECPos. A file has to say "CenterRigh" to get value 3; "CenterRight"
// is rejected.
constexpr std::array<const char*, 9> kMrecPosNames = {
    "TopCenter",       "BottomCenter",       "CenterLeft",       "CenterRigh",      "Centered",
    "TopCenterCenter", "BottomCenterCenter", "CenterCenterLeft", "CneterCenterRigh"};

// Reads fields of one JSON object, remembering the first problem.
class Reader {
  public:
    Reader(const std::string& path) : path_(path) {}
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    void Fail(const std::string& field, const std::string& what) {
        // Keeps only the first problem, so the message names the earliest bad field even though
        // the later ones are still read.
        if (ok()) error_ = path_ + ": field \"" + field + "\" " + what;
    }

    // A missing key leaves the default in place. Only a JSON true or false is accepted; 1 or
    // "true" in quotes is an error.
    void Bool(const json& o, const std::string& prefix, const char* key, bool& out) {
        auto it = o.find(key);
        if (it == o.end()) return;
        if (!it->is_boolean()) return Fail(prefix + key, "must be true or false");
        out = it->get<bool>();
    }
    void Float(const json& o, const std::string& prefix, const char* key, float& out) {
        auto it = o.find(key);
        if (it == o.end()) return;
        // Whole numbers pass as well, so 30 and 30.0 are equal here. Zero is allowed and negative
        // values are refused, as these fields are durations.
        if (!it->is_number() || it->get<double>() < 0)
            return Fail(prefix + key, "must be a number of at least 0");
        out = it->get<float>();
    }
    template <class E, size_t N>
    void Enum(const json& o, const std::string& prefix, const char* key,
              const std::array<const char*, N>& names, E& out) {
        // The match is exact, case included, and its index becomes the enum value: "BottomCenter"
        // in kBannerPosNames is found at 1 and gives BannerPos::BottomCenter. Values that are not
        // strings fall through to the same error as unknown names.
        auto it = o.find(key);
        if (it == o.end()) return;
        if (it->is_string())
            for (size_t i = 0; i < N; ++i)
                if (*it == names[i]) {
                    out = static_cast<E>(i);
                    return;
                }
        // Builds the list of accepted names for the message, for instance "ApplovinMax, YodoAds".
        std::string list;
        for (const char* n : names) list += (list.empty() ? "" : ", ") + std::string(n);
        Fail(prefix + key, "must be one of: " + list);
    }
    // Writes N floats in a row starting at out, so the target must have them side by side, as the
    // glm vectors do. Numbers before a bad element are already stored when the error is noted.
    template <int N>
    void Floats(const json& o, const std::string& prefix, const char* key, float* out) {
        auto it = o.find(key);
        if (it == o.end()) return;
        if (!it->is_array() || it->size() != N)
            return Fail(prefix + key, "must be a list of " + std::to_string(N) + " numbers");
        for (int i = 0; i < N; ++i) {
            if (!(*it)[i].is_number())
                return Fail(prefix + key, "must be a list of " + std::to_string(N) + " numbers");
            out[i] = (*it)[i].get<float>();
        }
    }
    void UnitIds(const json& o, const char* key, UnitIdMap& out) {
        auto it = o.find(key);
        if (it == o.end()) return;
        if (!it->is_object()) return Fail(key, "must map ad kinds to unit ids");
        // Entries are merged into the map: kinds that the file leaves out keep their ids. An
        // unknown kind is an error, so a misspelt name cannot pass unnoticed.
        for (auto& [kind, id] : it->items()) {
            size_t i = 0;
            while (i < kAdsTypeNames.size() && kind != kAdsTypeNames[i]) ++i;
            if (i == kAdsTypeNames.size())
                return Fail(std::string(key) + "." + kind,
                            "is not an ad kind (Banner, Interstitial, Rewarded, AppOpen, MREC)");
            if (!id.is_string()) return Fail(std::string(key) + "." + kind, "must be a string");
            out[static_cast<AdsType>(i)] = id.get<std::string>();
        }
    }

  private:
    std::string path_;
    std::string error_;
};

}  // namespace

bool LoadAdManagerData(const std::string& path, AdManager& m) {
    std::ifstream in(path);
    // The last argument turns exceptions off: broken JSON comes back as a discarded value, which
    // the next test catches together with a missing file and a root that is not an object.
    const json j = in ? json::parse(in, nullptr, false) : json();
    if (!in || j.is_discarded() || !j.is_object()) {
        platform::Log::Error(path + ": cannot be read as a JSON object");
        return false;
    }
    Reader r(path);
    r.Bool(j, "", "isFakeBanner", m.isFakeBanner);
    r.Bool(j, "", "isFakeInter", m.isFakeInter);
    r.Bool(j, "", "isFakeOpenApp", m.isFakeOpenApp);
    r.Bool(j, "", "isFakeReward", m.isFakeReward);
    if (auto it = j.find("adsNetworkConfig"); it != j.end()) {
        if (!it->is_object())
            r.Fail("adsNetworkConfig", "must be an object");
        else {
            // The list must follow AdsModuleType: "YodoAds" is at 1, the value of that member.
            r.Enum(*it, "adsNetworkConfig.", "adsModule",
                   std::array<const char*, 2>{"ApplovinMax", "YodoAds"},
                   m.adsNetworkConfig.adsModule);
            if (auto e = it->find("extras"); e != it->end()) {
                if (!e->is_array())
                    r.Fail("adsNetworkConfig.extras", "must be a list of strings");
                else
                    for (auto& x : *e) {
                        if (!x.is_string()) {
                            r.Fail("adsNetworkConfig.extras", "must be a list of strings");
                            break;
                        }
                        // Order matters: the first entry is later used as the SDK key.
                        m.adsNetworkConfig.extras.push_back(x.get<std::string>());
                    }
            }
        }
    }
    if (auto it = j.find("adsConfig"); it != j.end()) {
        if (!it->is_object())
            r.Fail("adsConfig", "must be an object");
        else {
            const json& c = *it;
            AdsConfig& a = m.adsConfig;
            const std::string p = "adsConfig.";
            r.Bool(c, p, "isTestAds", a.isTestAds);
            r.Float(c, p, "checkLoadAdsInterval", a.checkLoadAdsInterval);
            r.Bool(c, p, "shouldShowBanner", a.shouldShowBanner);
            r.Bool(c, p, "shouldShowMREC", a.shouldShowMREC);
            r.Enum(c, p, "bannerPos", kBannerPosNames, a.bannerPos);
            r.Bool(c, p, "auto_size_banner", a.auto_size_banner);
            r.Enum(c, p, "mrecPos", kMrecPosNames, a.mrecPos);
            r.Floats<2>(c, p, "posMREC", &a.posMREC.x);
            r.Floats<4>(c, p, "bannerBackgroundColor", &a.bannerBackgroundColor.x);
            r.Bool(c, p, "shouldShowAppOpen", a.shouldShowAppOpen);
            r.Float(c, p, "appOpenAdsInterval", a.appOpenAdsInterval);
            r.Bool(c, p, "shouldShowInter", a.shouldShowInter);
            r.Float(c, p, "interAdsIntervalTime", a.interAdsIntervalTime);
            r.Float(c, p, "interAfterRewardTime", a.interAfterRewardTime);
            r.Bool(c, p, "isShowInterWhenNoReward", a.isShowInterWhenNoReward);
            r.Bool(c, p, "isShowOpenWhenShowInter", a.isShowOpenWhenShowInter);
        }
    }
    // The iOS ids can be reached only through a getter and a setter, so a copy is edited and
    // stored at the very end. When the file is bad, the manager's iOS ids stay as they were.
    UnitIdMap ios = m.IosUnitId();
    r.UnitIds(j, "AndroidUnitId", m.AndroidUnitId);
    r.UnitIds(j, "IOSUnitId", ios);
    // Tested before the environment is read: an override cannot make up for a bad field in the
    // file.
    if (!r.ok()) {
        platform::Log::Error(r.error());
        return false;
    }
    // Keys and unit ids are deployment settings: the environment wins over the file.
    if (const char* key = std::getenv("BREACHPOINT_ADS_SDK_KEY")) {
        // The key always sits in slot 0. Further extras from the file keep their places behind it.
        if (m.adsNetworkConfig.extras.empty())
            m.adsNetworkConfig.extras.emplace_back(key);
        else
            m.adsNetworkConfig.extras[0] = key;
    }
    for (size_t i = 0; i < kAdsTypeNames.size(); ++i) {
        // Index 1, "Interstitial", gives BREACHPOINT_ADS_UNIT_INTERSTITIAL, and its value replaces
        // the id for Android and iOS alike.
        std::string name = std::string("BREACHPOINT_ADS_UNIT_") + kAdsTypeNames[i];
        // The cast to unsigned char is needed because toupper is undefined for negative char
        // values.
        for (char& ch : name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        if (const char* id = std::getenv(name.c_str())) {
            m.AndroidUnitId[static_cast<AdsType>(i)] = id;
            ios[static_cast<AdsType>(i)] = id;
        }
    }
    m.SetIosUnitId(std::move(ios));
    return true;
}

bool RegisterTemplates(const std::string& dataDir) {
    // Serves only as a carrier for the loaded values; it is never initialised or started here.
    AdManager data;
    const bool ok = LoadAdManagerData(dataDir + "/ad_manager.json", data);
    // The lambda owns a copy of the values, so it stays usable after this function returns. The
    // prefab is registered even when the file was bad, with the defaults and whatever was read;
    // the return value tells the caller.
    platform::Resources::RegisterPrefab("AdManger", [data] {
        platform::GameObject* go = platform::GameObject::Create("AdManger");
        go->AddComponent<AdManager>(data);
        return go;
    });
    return ok;
}

}  // namespace Korvex::Ads
