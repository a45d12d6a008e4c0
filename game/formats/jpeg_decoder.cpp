#include "jpeg_decoder.h"

// jpeglib.h needs FILE and size_t declared before it.
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <jerror.h>
#include <jpeglib.h>

#include <limits>
#include <new>

namespace vext::jpeg {

namespace {

// The decoder's own working memory beyond the rows it holds: the coefficients of a picture of
// several scans.
// The header check refuses a picture that would need more, well before this; this stops a file whose
// later segments ask for more than its header said.
constexpr long kDecoderMemory = 320L << 20;

// libjpeg reports a fatal error by calling error_exit, which must not return: it jumps back to
// run(), the one function that calls into libjpeg. Between the two there are only libjpeg's C
// frames, and run() holds nothing with a destructor, so the jump skips no clean-up.
struct ErrorJump {
    jpeg_error_mgr manager;
    std::jmp_buf back;
};

[[noreturn]] void jumpBack(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<ErrorJump*>(cinfo->err)->back, 1);
}

// Warnings are silent; the data running out before the pixels do is an error (libjpeg would fill
// the rest of the picture grey).
void onMessage(j_common_ptr cinfo, int level) {
    if (level < 0 && (cinfo->err->msg_code == JWRN_HIT_MARKER || cinfo->err->msg_code == JWRN_JPEG_EOF))
        jumpBack(cinfo);
}

// One call into libjpeg, in plain data, so that nothing here needs unwinding.
struct Job {
    const unsigned char* data = nullptr;
    unsigned long size = 0;
    bool headerOnly = true;
    int denominator = 1;
    // Where the pixels go: expectedWidth × expectedHeight × 3 bytes, made ready by the caller.
    unsigned char* rgb = nullptr;
    int expectedWidth = 0, expectedHeight = 0;
    Header header;
    bool failed = false;
    bool outOfMemory = false;
};

void run(Job& job) {
    jpeg_decompress_struct cinfo{};
    ErrorJump error{};
    cinfo.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jumpBack;
    error.manager.emit_message = onMessage;
    if (setjmp(error.back)) {
        job.failed = true;
        job.outOfMemory =
            error.manager.msg_code == JERR_OUT_OF_MEMORY || error.manager.msg_code == JERR_NO_BACKING_STORE;
        jpeg_destroy_decompress(&cinfo);
        return;
    }
    jpeg_create_decompress(&cinfo);
    cinfo.mem->max_memory_to_use = kDecoderMemory;
    jpeg_mem_src(&cinfo, job.data, job.size);
    jpeg_read_header(&cinfo, TRUE);
    job.header.width = static_cast<int>(cinfo.image_width);
    job.header.height = static_cast<int>(cinfo.image_height);
    job.header.severalScans = jpeg_has_multiple_scans(&cinfo) != 0;
    for (int c = 0; c < cinfo.num_components; ++c) {
        const jpeg_component_info& component = cinfo.comp_info[c];
        job.header.coefficientBytes += static_cast<std::int64_t>(component.width_in_blocks) *
                                       component.height_in_blocks * DCTSIZE2 * sizeof(JCOEF);
    }
    if (job.headerOnly) {
        jpeg_destroy_decompress(&cinfo);
        return;
    }

    cinfo.scale_num = 1;
    cinfo.scale_denom = static_cast<unsigned>(job.denominator);
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGB;
    jpeg_start_decompress(&cinfo);
    if (static_cast<int>(cinfo.output_width) != job.expectedWidth ||
        static_cast<int>(cinfo.output_height) != job.expectedHeight) {
        job.failed = true;
        jpeg_destroy_decompress(&cinfo);
        return;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(cinfo.output_width) * 3;
    // A CMYK row goes through a row of libjpeg's own, freed with it.
    JSAMPARRAY cmykRow = cmyk ? (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo),
                                                           JPOOL_IMAGE, cinfo.output_width * 4, 1)
                              : nullptr;
    while (cinfo.output_scanline < cinfo.output_height) {
        unsigned char* row = job.rgb + rowBytes * cinfo.output_scanline;
        if (!cmyk) {
            jpeg_read_scanlines(&cinfo, &row, 1);
            continue;
        }
        jpeg_read_scanlines(&cinfo, cmykRow, 1);
        // As Photoshop writes CMYK JPEGs (inverted: 255 is no ink), so red is C × K / 255.
        const unsigned char* ink = cmykRow[0];
        for (JDIMENSION x = 0; x < cinfo.output_width; ++x, ink += 4, row += 3)
            for (int c = 0; c < 3; ++c) row[c] = static_cast<unsigned char>((ink[c] * ink[3] + 127) / 255);
    }
    // The rest of the file (after the last row) is not read: the picture is whole.
    jpeg_destroy_decompress(&cinfo);
}

Job jobFor(std::string_view file) {
    Job job;
    job.data = reinterpret_cast<const unsigned char*>(file.data());
    job.size = static_cast<unsigned long>(file.size());
    return job;
}

} // namespace

bool readHeader(std::string_view file, Header& header) {
    if (file.size() > std::numeric_limits<unsigned long>::max()) return false;
    Job job = jobFor(file);
    run(job);
    if (job.failed) return false;
    header = job.header;
    return true;
}

Outcome decode(std::string_view file, int denominator, Decoded& out) {
    Header header;
    if (denominator < 1 || denominator > 8 || !readHeader(file, header)) return Outcome::damaged;
    out.width = (header.width + denominator - 1) / denominator;
    out.height = (header.height + denominator - 1) / denominator;
    try {
        out.rgb.resize(static_cast<std::size_t>(out.width) * out.height * 3);
    } catch (const std::bad_alloc&) {
        out = {};
        return Outcome::outOfMemory;
    }
    Job job = jobFor(file);
    job.headerOnly = false;
    job.denominator = denominator;
    job.rgb = out.rgb.data();
    job.expectedWidth = out.width;
    job.expectedHeight = out.height;
    run(job);
    if (!job.failed) return Outcome::decoded;
    out = {};
    return job.outOfMemory ? Outcome::outOfMemory : Outcome::damaged;
}

} // namespace vext::jpeg
