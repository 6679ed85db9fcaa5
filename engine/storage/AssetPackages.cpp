/*
 * Hands package requests to the fetcher when one is set and the list is not empty; otherwise a
 * waiting caller is answered at once.
 */
#include "engine/storage/AssetPackages.h"

namespace engine {

AssetPackages& AssetPackages::shared() {
    static AssetPackages packages;
    return packages;
}

void AssetPackages::require(const std::vector<std::string>& packages, Ready ready) {
    if (!ready) return;
    if (fetcher_ && !packages.empty())
        fetcher_(packages, std::move(ready));
    else
        ready();
}

void AssetPackages::prefetch(const std::vector<std::string>& packages) {
    if (fetcher_ && !packages.empty()) fetcher_(packages, nullptr);
}

}  // namespace engine
