#include "loadpipeline.h"

#include "ansitext.h"
#include "catalog.h"
#include "picturefile.h"

namespace furloom {

void LoadPipeline::setUp() {
    ScratchPicture = Bitmap{};
    PictureExtension = QStringLiteral(".bmp");
}

QString LoadPipeline::partPath() const {
    return PartStem + ChoiceText + PictureExtension;
}

void LoadPipeline::LoadPartPicture(int pageIndex, QSize shown) {
    // On a page that is no breed page the prefix stays as the last breed page left it.
    for (const catalog::BreedPage& page : catalog::BreedPages)
        if (page.pageIndex == pageIndex)
            BreedPrefix = fromLatin1(page.breedPrefix);
    PartStem = QLatin1String(PartFolder) + u'\\' + BreedPrefix + u'_' + PartKey;
    const QString path = partPath();
    // Decode into a new picture first: a failed load must leave ScratchPicture as it was.
    Bitmap loaded = loadBitmapFile(fileSystemPath(path), path, shown);
    ScratchPicture = std::move(loaded);
}

QString fileSystemPath(const QString& partPath) {
    const QString ownPrefix = QLatin1String(PartFolder) + u'\\';
    if (partPath.startsWith(ownPrefix))
        return QLatin1String(PartFolder) + u'/' + partPath.mid(ownPrefix.size());
    return partPath;
}

} // namespace furloom
