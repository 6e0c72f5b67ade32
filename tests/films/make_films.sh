#!/usr/bin/env bash
# Makes the test films with the host's ffmpeg: one per container and codec
# the editor reads, films with a feature (rotation, anamorphic frames, a
# black start), and films that must be refused with a reason. A few seconds
# of small frames each; made once into a build folder.
#
#   tests/films/make_films.sh OUT-FOLDER
set -euo pipefail
out=$1
mkdir -p "$out"
cd "$out"
command -v ffmpeg >/dev/null || { echo "make_films.sh: ffmpeg is missing (tools/setup installs it)" >&2; exit 1; }

ff() { ffmpeg -nostdin -hide_banner -loglevel error -y "$@"; }
# A moving test picture with a clock, 320x240 at 25 frames a second.
src=(-f lavfi -i testsrc2=size=320x240:rate=25:duration=3)
tone=(-f lavfi -i sine=frequency=440:duration=3)

ff "${src[@]}" "${tone[@]}" -c:v libx264 -preset veryfast -g 25 -pix_fmt yuv420p -c:a aac -shortest mp4_h264.mp4
ff "${src[@]}" -c:v libx264 -preset veryfast -g 25 -pix_fmt yuv420p -c:v libx265 -x265-params log-level=none -g 25 mkv_hevc.mkv
ff "${src[@]}" -c:v libvpx-vp9 -deadline realtime -cpu-used 8 -b:v 1M -g 25 mkv_vp9.mkv
ff "${src[@]}" "${tone[@]}" -c:v libvpx -deadline realtime -cpu-used 8 -b:v 1M -g 25 -c:a libvorbis -shortest webm_vp8.webm
ff "${src[@]}" -c:v mpeg4 -vtag XVID -q:v 2 -g 25 avi_mpeg4.avi
ff "${src[@]}" -c:v msmpeg4 -q:v 2 -g 25 avi_msmpeg4.avi
ff "${src[@]}" "${tone[@]}" -c:v mpeg2video -q:v 2 -g 12 -c:a mp2 -shortest -f vob mpg_mpeg2.mpg
ff "${src[@]}" -c:v mpeg1video -q:v 2 -g 12 -f mpeg mpg_mpeg1.mpg
ff "${src[@]}" "${tone[@]}" -c:v libx264 -preset veryfast -g 25 -pix_fmt yuv420p -c:a aac -shortest ts_h264.ts
ff "${src[@]}" -c:v libx264 -preset veryfast -g 25 -pix_fmt yuv420p m2ts_h264.m2ts
ff "${src[@]}" -c:v wmv2 -q:v 2 -g 25 wmv_wmv2.wmv
ff "${src[@]}" -c:v wmv1 -q:v 2 -g 25 wmv_wmv1.wmv
ff "${src[@]}" -c:v flv -q:v 2 -g 25 flv_flv1.flv
ff "${src[@]}" -c:v libx264 -preset veryfast -g 25 -pix_fmt yuv420p flv_h264.flv
ff -f lavfi -i testsrc2=size=352x288:rate=25:duration=3 -c:v h263 -q:v 2 -g 25 3gp_h263.3gp
ff "${src[@]}" -c:v mjpeg -q:v 2 -pix_fmt yuvj420p mov_mjpeg.mov
# DV is PAL 720x576, stored 4:3 (sample aspect 16:15).
ff -f lavfi -i testsrc2=size=720x576:rate=25:duration=1 -c:v dvvideo -pix_fmt yuv420p dv_dv.dv

# A phone's portrait film: stored landscape, turned by the matrix of its
# track header as phones write it (this ffmpeg writes no rotation itself).
ff "${src[@]}" -c:v libx264 -preset veryfast -g 25 -pix_fmt yuv420p -an upright.mp4
for r in 90 180 270; do
  python3 - upright.mp4 rotate_$r.mp4 $r <<'PY'
import struct, sys
data = bytearray(open(sys.argv[1], 'rb').read())
turn = {90: (0, 1, -1, 0), 180: (-1, 0, 0, -1), 270: (0, -1, 1, 0)}[int(sys.argv[3])]
at = data.index(b'tkhd') + 4
# version and flags, four times and a duration (v0), reserved, layer, group, volume
at += 4 + (32 if data[at] == 1 else 20) + 16
a, b, c, d = (v * 65536 for v in turn)
data[at:at + 36] = struct.pack('>9i', a, b, 0, c, d, 0, 0, 0, 1 << 30)
open(sys.argv[2], 'wb').write(data)
PY
done
rm upright.mp4
# A DVD's widescreen: 720x576 frames shown at 16:9 (sample aspect 64:45).
ff -f lavfi -i testsrc2=size=720x576:rate=25:duration=3 -c:v mpeg2video -q:v 2 -g 12 -aspect 16:9 -f vob anamorphic.mpg
# Black for its first three seconds of six.
ff -f lavfi -i testsrc2=size=320x240:rate=25:duration=6 -vf fade=in:st=3:d=0.04 \
  -c:v libx264 -preset veryfast -g 25 -pix_fmt yuv420p black_start.mp4
# Uniform grey throughout: no moment is better than another.
ff -f lavfi -i color=c=gray:size=320x240:rate=25:duration=3 -c:v libx264 -preset veryfast -g 25 -pix_fmt yuv420p grey.mp4

# Refused, each with its reason.
ff "${tone[@]}" -c:a aac audio_only.m4a
ff "${tone[@]}" audio_only.wav
ff "${src[@]}" -c:v prores_ks -profile:v 0 unknown_prores.mov
ff "${src[@]}" -c:v ffv1 unknown_ffv1.mkv
ff -f lavfi -i testsrc2=size=8200x16:rate=25:duration=1 -c:v mjpeg -pix_fmt yuvj420p too_large.avi
# The index of an MP4 is written last: a film cut off has none.
head -c "$(( $(stat -c %s mp4_h264.mp4) / 2 ))" mp4_h264.mp4 >truncated.mp4
# One key frame only, then the film copied from its second second on.
ff -f lavfi -i testsrc2=size=320x240:rate=25:duration=3 -c:v libx264 -preset veryfast -g 1000 -bf 0 -pix_fmt yuv420p long_gop.mp4
ff -i long_gop.mp4 -ss 1 -c copy -copyinkf no_key_frame.mp4
rm long_gop.mp4
printf 'Это текст, а не фильм.\r\n%.0s' {1..200} >not_a_film.avi
head -c 65536 /dev/zero | tr '\0' 'x' >zeros.mp4
# The reference decoder's frame 8 (0.32 s, the still at 10% of three
# seconds) for the Windows tests, which cannot run this ffmpeg: BGRA bytes.
mkdir -p reference
reference() {
  ff -i "$1" -vf "select=eq(n\\,8),scale=$2:flags=bicubic+accurate_rnd+full_chroma_int" -frames:v 1 \
    -f rawvideo -pix_fmt bgra "reference/$1.bgra"
}
for f in mp4_h264.mp4 mkv_vp9.mkv mpg_mpeg2.mpg avi_mpeg4.avi wmv_wmv2.wmv; do reference $f 240:180; done
reference rotate_90.mp4 240:320

# The fuzz target's seeds: small films of several containers and failures.
mkdir -p seeds
cp mp4_h264.mp4 mkv_vp9.mkv webm_vp8.webm ts_h264.ts flv_h264.flv rotate_90.mp4 audio_only.m4a truncated.mp4 \
  no_key_frame.mp4 seeds/
touch made
