/*
 * encode_jpeg: write a binary PPM (P6, maxval 255) as the break picture JPEG.
 *
 * The output is a baseline sequential JPEG with a JFIF 1.02 header at
 * 72 x 72 dots per inch, three YCbCr components without chroma subsampling
 * and one restart marker per row of 8x8 blocks.
 *
 * Build:  gcc -O2 -o encode_jpeg encode_jpeg.c -ljpeg
 * Usage:  encode_jpeg input.ppm output.jpg [quality]
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <jpeglib.h>

static int read_token(FILE *f, char *buf, size_t size)
{
    int c;
    size_t n = 0;

    /* Skip white space and '#' comments between header fields. */
    for (;;) {
        c = fgetc(f);
        if (c == '#') {
            while (c != '\n' && c != EOF)
                c = fgetc(f);
        } else if (c != ' ' && c != '\t' && c != '\n' && c != '\r') {
            break;
        }
    }
    while (c != EOF && c != ' ' && c != '\t' && c != '\n' && c != '\r') {
        if (n + 1 < size)
            buf[n++] = (char)c;
        c = fgetc(f);
    }
    buf[n] = '\0';
    return n > 0;
}

int main(int argc, char **argv)
{
    if (argc < 3 || argc > 4) {
        fprintf(stderr, "usage: %s input.ppm output.jpg [quality]\n", argv[0]);
        return 2;
    }
    int quality = argc == 4 ? atoi(argv[3]) : 90;

    FILE *in = fopen(argv[1], "rb");
    if (!in) {
        perror(argv[1]);
        return 1;
    }
    char tok[32];
    long width, height, maxval;
    if (!read_token(in, tok, sizeof tok) || strcmp(tok, "P6") != 0 ||
        !read_token(in, tok, sizeof tok) || (width = atol(tok)) <= 0 ||
        !read_token(in, tok, sizeof tok) || (height = atol(tok)) <= 0 ||
        !read_token(in, tok, sizeof tok) || (maxval = atol(tok)) != 255) {
        fprintf(stderr, "%s: not an 8-bit binary PPM\n", argv[1]);
        return 1;
    }
    /* read_token consumed the single white space after maxval. */
    size_t row_bytes = (size_t)width * 3;
    unsigned char *pixels = malloc(row_bytes * (size_t)height);
    if (!pixels || fread(pixels, row_bytes, (size_t)height, in) != (size_t)height) {
        fprintf(stderr, "%s: truncated pixel data\n", argv[1]);
        return 1;
    }
    fclose(in);

    FILE *out = fopen(argv[2], "wb");
    if (!out) {
        perror(argv[2]);
        return 1;
    }

    struct jpeg_compress_struct cinfo;
    struct jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, out);

    cinfo.image_width = (JDIMENSION)width;
    cinfo.image_height = (JDIMENSION)height;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);

    cinfo.write_JFIF_header = TRUE;
    cinfo.JFIF_major_version = 1;
    cinfo.JFIF_minor_version = 2;
    cinfo.density_unit = 1;          /* dots per inch */
    cinfo.X_density = 72;
    cinfo.Y_density = 72;
    for (int i = 0; i < cinfo.num_components; i++) {
        cinfo.comp_info[i].h_samp_factor = 1;
        cinfo.comp_info[i].v_samp_factor = 1;
    }
    cinfo.restart_in_rows = 1;       /* one restart marker per MCU row */
    cinfo.optimize_coding = FALSE;

    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = pixels + (size_t)cinfo.next_scanline * row_bytes;
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    if (fclose(out) != 0) {
        perror(argv[2]);
        return 1;
    }
    free(pixels);
    return 0;
}
