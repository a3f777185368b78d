#pragma once

#include <string>
#include <string_view>

// Who the app is on the store, and where its Java shell lives. Every name the bridge sends to
// the shell or the store is kept here.
namespace bridge {

// The app's own id on the app store; built when the library is loaded.
inline const std::string packageId = "com.quorrin.pellavo";
// The maker's developer id on the app store; built when the library is loaded.
inline const std::string developerId = "tovalm";

// The store's web site, for the maker's page ("moreGames").
inline constexpr std::string_view kStoreWebHost = "play.google.com";

// The Java package of the shell and its classes, by dotted name.
inline constexpr std::string_view kJavaPackage = "com.quorrin.pellavo";
inline constexpr std::string_view kMainActivityClass = "com.quorrin.pellavo.AppActivity";
inline constexpr std::string_view kAdmobManagerClass = "com.quorrin.pellavo.AdmobManager";
inline constexpr std::string_view kUnityAdsManagerClass = "com.quorrin.pellavo.UnityAdsManager";

static_assert(kMainActivityClass.starts_with(kJavaPackage) &&
                  kAdmobManagerClass.starts_with(kJavaPackage) &&
                  kUnityAdsManagerClass.starts_with(kJavaPackage),
              "the shell's classes live in the app's own Java package");

}  // namespace bridge
