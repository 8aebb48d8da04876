# cmake -DASSETS=DIR -DSCRIPTS=DIR -DOUTPUT=DIR -P PackAssets.cmake
# Lays out what the browser build packs into its data file: the assets without the music (the
# page fetches it when it first plays) and without the exercise scenes (not part of the game),
# and the input scripts under scripts/.
file(REMOVE_RECURSE "${OUTPUT}")
file(COPY "${ASSETS}/" DESTINATION "${OUTPUT}" PATTERN "*.ogg" EXCLUDE PATTERN "Exercise" EXCLUDE)
file(GLOB scripts "${SCRIPTS}/*.script")
file(COPY ${scripts} DESTINATION "${OUTPUT}/scripts")
