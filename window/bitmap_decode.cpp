#include "bitmap_decode.h"

namespace vext {

PictureRef decodeBmp(const std::string& bytes, std::string* error) {
    QImage image =
        QImage::fromData(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())), "BMP");
    if (image.isNull()) {
        if (error) *error = "картинка повреждена";
        return nullptr;
    }
    return std::make_shared<QtPicture>(std::move(image));
}

} // namespace vext
