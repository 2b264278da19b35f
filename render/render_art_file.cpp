/*
 * Takes one art file from its name to a written PNG and turns each failure into an exit code. The
 * SAUCE record is looked for before the format is typed, and the loader, its width and the look
 * are then worked out from the same ArtFile. RIP files are drawn straight into a PaletteImage; the
 * others become an ArtPicture first. A picture that keeps its pixels is written with 4 bits each,
 * one that is stretched or scaled goes through RgbImage.
 */
#include "render/render_art_file.h"

#include <cstring>
#include <fstream>

#include "pc/host_files.h"
#include "render/art_file.h"
#include "render/art_loaders.h"
#include "render/png_file.h"
#include "render/render_picture.h"
#include "render/render_rip.h"

namespace {

// Files larger than this are not art; reading stops with a message.
constexpr size_t MaxInputBytes = size_t{256} << 20;

// The SAUCE font names that name a ROM font we have.
int rom_font_height_of(const SauceRecord& sauce) {
  // One byte more than the field, so the string ends even when all 22 bytes are used.
  char name[23] = {};
  std::memcpy(name, sauce.Filler, 22);
  const std::string font(name);
  if (font == "IBM VGA" || font == "IBM VGA 437") return 16;
  if (font == "IBM VGA50" || font == "IBM VGA50 437" || font == "IBM EGA43" || font == "IBM EGA43 437") return 8;
  // Any other name gives 0, and look_of then leaves the default ROM font height.
  return 0;
}

bool load(const ArtFile& file, const RenderOptions& options, ArtPicture& picture, std::string& error) {
  const uint8_t* data = file.Bytes.data();
  const size_t size = file.ContentSize;
  // A width from the options beats the file's; only the ANSI and BIN loaders are given it.
  const int columns = options.Columns > 0 ? options.Columns : file.Columns;
  switch (file.Format) {
    case ArtFormat::Ansi: return LoadAnsi(data, size, columns, false, picture, error);
    case ArtFormat::Bin: return LoadBin(data, size, columns, picture, error);
    case ArtFormat::XBin: return LoadXBin(data, size, picture, error);
    case ArtFormat::Adf: return LoadAdf(data, size, picture, error);
    case ArtFormat::PcBoard: return LoadPcBoard(data, size, picture, error);
    case ArtFormat::Avatar: return LoadAvatar(data, size, picture, error);
    case ArtFormat::Tundra: return LoadTundra(data, size, picture, error);
    case ArtFormat::Idf: return LoadIdf(data, size, picture, error);
    case ArtFormat::Rip:  // drawn on the graphics screen instead
    case ArtFormat::Unknown: break;
  }
  error = std::string("is a ") + ArtFormatName(file.Format) + " file, which ormu-render does not draw yet";
  return false;
}

// What the options and the file's record say about the look.
RenderLook look_of(const ArtFile& file, const ArtPicture& picture, const RenderOptions& options) {
  RenderLook look;
  const uint8_t flags = file.HasSauce ? file.Sauce.Flags : 0;
  const bool character_art = file.Format == ArtFormat::Ansi || file.Format == ArtFormat::Bin ||
                             file.Format == ArtFormat::PcBoard || file.Format == ArtFormat::Avatar;
  // Without a record, bright backgrounds as the viewer shows them by
  // default; a record says which with its non-blink flag.
  look.Ice = picture.IceKnown ? picture.Ice : (!file.HasSauce || (flags & 1) != 0);
  if (options.Ice >= 0) look.Ice = options.Ice == 1;
  look.Dots = 9;
  if (file.HasSauce && character_art) {
    // Bits 1-2 are the spacing and bits 3-4 the aspect: flags 0x0B give spacing 1 (8 dots) and
    // aspect 1 (stretched), with bit 0 set for bright backgrounds.
    const int spacing = flags >> 1 & 3;
    if (spacing == 1) look.Dots = 8;
    look.LegacyAspect = (flags >> 3 & 3) == 1;
    if (const int height = rom_font_height_of(file.Sauce)) look.RomFontHeight = height;
  }
  // A font that came with the picture overrules the record's spacing; ANSI files keep what the
  // record said.
  if (picture.FontHeight > 0 && picture.Font.size() > 0 && file.Format != ArtFormat::Ansi) look.Dots = 8;
  // The options come last so that they win over both the record and the picture's font.
  if (options.Dots > 0) look.Dots = options.Dots;
  if (options.FontHeight > 0) look.RomFontHeight = options.FontHeight;
  return look;
}

}  // namespace

RenderExitCode RenderArtFile(const std::string& input, const std::string& output, const RenderOptions& options,
                             std::string& error) {
  ArtFile file;
  if (!pc::ReadHostFile(input, MaxInputBytes, file.Bytes, error)) return RenderUnreadableInput;
  FindSauceTrailer(file);
  TypeArtFile(file, input);
  PaletteImage cells;
  // Stays at its defaults for RIP, so those pictures are not stretched.
  RenderLook look;
  if (file.Format == ArtFormat::Rip) {
    RenderRip(file.Bytes.data(), file.Bytes.size(), cells);
  } else {
    ArtPicture picture;
    // A loader's own failure gives this exit code too, not just a format without a loader.
    if (!load(file, options, picture, error)) return RenderUnknownFormat;
    look = look_of(file, picture, options);
    const int width = picture.Columns * look.Dots;
    // A thumbnail at least as wide as the picture changes nothing: 80 columns of 9 dots are 720
    // pixels, so a width of 720 or more still takes this path.
    if (!look.LegacyAspect && !(options.ThumbnailWidth > 0 && options.ThumbnailWidth < width)) {
      // The picture as it is: compressed a screen at a time as it is drawn.
      PalettePngFile png(width);
      std::vector<uint32_t> colours;
      DrawPictureRows(picture, look, colours, [&](const PaletteImage& band, int rows) {
        png.AddRows(band.Rows.data(), static_cast<size_t>(rows));
      });
      // The palette is filled in only when the last band has been drawn, so the file is written
      // after that.
      return png.Write(colours, output, error) ? RenderOk : RenderUnwritableOutput;
    }
    RenderPicture(picture, look, cells);
  }
  const bool thumbnail = options.ThumbnailWidth > 0 && options.ThumbnailWidth < cells.Width;
  if (!look.LegacyAspect && !thumbnail) {
    // Only RIP pictures get here: the others with neither stretch nor thumbnail have returned
    // above.
    return WritePngFile(cells, output, error) ? RenderOk : RenderUnwritableOutput;
  }
  // Stretching and scaling mix colours: those pictures are RGB.
  RgbImage image;
  ConvertToRgb(cells, image);
  // Stretching comes first so that the thumbnail's height follows the stretched picture: 720x400
  // becomes 720x540, then 360x270 for a width of 360.
  if (look.LegacyAspect) {
    RgbImage stretched;
    StretchLegacyAspect(image, stretched);
    image = std::move(stretched);
  }
  if (thumbnail) {
    // A separate image, since resizing clears its result before it reads the source.
    RgbImage small;
    ScaleDown(image, options.ThumbnailWidth, small);
    image = std::move(small);
  }
  return WritePngFile(image, output, error) ? RenderOk : RenderUnwritableOutput;
}
