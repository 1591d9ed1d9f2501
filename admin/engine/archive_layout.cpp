#include "admin/engine/archive_layout.h"

namespace admin::engine {

std::string headerBlob(std::string_view headerImage) {
    std::string blob(kHeaderBlob, ' ');
    blob.replace(1, kHeaderImage, headerImage.substr(0, kHeaderImage));
    return blob;
}

std::string linesBlob(const std::vector<std::string>& lineImages) {
    std::string blob(lineImages.size() * kLineSlot + 1, ' ');
    for (std::size_t k = 0; k < lineImages.size(); ++k)
        blob.replace(k * kLineSlot, kLineImage, std::string_view(lineImages[k]).substr(0, kLineImage));
    return blob;
}

std::optional<std::string> headerOf(std::string_view blob) {
    if (blob.size() < 1 + kHeaderImage) return std::nullopt;
    return std::string(blob.substr(1, kHeaderImage));
}

std::optional<std::string> lineOf(std::string_view blob, std::size_t k) {
    if (k == 0 || blob.size() < (k - 1) * kLineSlot + kLineImage) return std::nullopt;
    return std::string(blob.substr((k - 1) * kLineSlot, kLineImage));
}

}  // namespace admin::engine
