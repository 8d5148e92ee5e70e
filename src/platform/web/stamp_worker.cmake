# Writes the page's service worker from its source with the build's name: a hash of every file
# the worker keeps, so that any change of the page names a new cache.
#   cmake -DSOURCE=service-worker.js -DPAGE=DIR -DFILES=a,b,c -DOUTPUT=DIR/service-worker.js -P stamp_worker.cmake
string(REPLACE "," ";" FILES "${FILES}")
set(hashes "")
set(quoted "")
foreach(name ${FILES})
  file(SHA256 ${PAGE}/${name} hash)
  string(APPEND hashes "${name} ${hash}\n")
  list(APPEND quoted "\"${name}\"")
endforeach()
string(SHA256 build "${hashes}")
string(SUBSTRING ${build} 0 16 RUNEWARD_BUILD)
list(JOIN quoted ", " RUNEWARD_FILES)
configure_file(${SOURCE} ${OUTPUT} @ONLY)
