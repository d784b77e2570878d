# Writes the page's own files into the site folder beside the program's:
# the markup and the service worker stamped with the build they belong to
# (a digest of every file the page loads), the manifest and the icon.
# cmake -DPAGE=page -DSITE=build-web/site [-DLICENCE=...] -P site.cmake
set(digests)
foreach(file ${SITE}/kalidor.js ${SITE}/kalidor.wasm ${SITE}/DejaVuSansMono.ttf ${LICENCE}
             ${PAGE}/index.html ${PAGE}/sw.js ${PAGE}/manifest.webmanifest ${PAGE}/icon.svg)
  file(SHA256 ${file} digest)
  string(APPEND digests ${digest})
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 KALIDOR_SITE_VERSION)
configure_file(${PAGE}/index.html ${SITE}/index.html @ONLY)
configure_file(${PAGE}/sw.js ${SITE}/sw.js @ONLY)
configure_file(${PAGE}/manifest.webmanifest ${SITE}/manifest.webmanifest COPYONLY)
configure_file(${PAGE}/icon.svg ${SITE}/icon.svg COPYONLY)
